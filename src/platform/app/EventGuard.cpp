/*
 * Keeps one reporter in a function-local static and runs each handler under a catch-all. An
 * escaping exception goes to that reporter or, when none is set, its message goes to stderr.
 */
#include "EventGuard.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

ExceptionReporter& InstalledReporter() {
  static ExceptionReporter reporter;
  return reporter;
}

}  // namespace

void RaiseEvent(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    try {
      if (InstalledReporter())
        InstalledReporter()(error);
      else
        std::fprintf(stderr, "%s\n", ExceptionMessage(error));
    } catch (...) {
      // A report that fails itself has nowhere left to go.
    }
  }
}

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter) {
  // Returning the old reporter lets a caller, such as a test, put it back afterwards.
  return std::exchange(InstalledReporter(), std::move(reporter));
}

const char* ExceptionMessage(std::exception_ptr error) {
  try {
    // Rethrowing reveals the type: a std::exception gives what(), anything else a fixed text.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace platform
