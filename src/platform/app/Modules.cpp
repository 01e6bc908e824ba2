/*
 * Runs the modules' initializers forward and their finalizers backward, so each module finalizes
 * only after every module that came after it.
 */
#include "Modules.h"

#include <exception>

#include "EventGuard.h"

namespace platform {

namespace {

void FinalizeDownFrom(const std::vector<Module>& modules, std::size_t count) {
  while (count > 0) {
    // Pre-decrement: count is how many to finalize, so index count - 1 goes first and index 0
    // last.
    const Module& module = modules[--count];
    try {
      if (module.finalize) module.finalize();
    } catch (...) {
      // The run is ending anyway; the next module still gets its turn.
    }
  }
}

}  // namespace

int RunModules(const std::vector<Module>& modules, const std::function<void()>& body,
               const FailureReport& report) {
  for (std::size_t i = 0; i < modules.size(); ++i) {
    try {
      if (modules[i].initialize) modules[i].initialize();
    } catch (...) {
      report("Runtime error 217 in module " + modules[i].name + ": " +
             ExceptionMessage(std::current_exception()));
      // i + 1 takes in the failing module itself, so its finalize runs even though its initialize
      // threw.
      FinalizeDownFrom(modules, i + 1);
      return kExitInitializationFailed;
    }
  }
  int exitCode = kExitNormal;
  try {
    body();
  } catch (...) {
    report(std::string("Fatal error: ") + ExceptionMessage(std::current_exception()));
    exitCode = kExitFatalError;
  }
  FinalizeDownFrom(modules, modules.size());
  return exitCode;
}

}  // namespace platform
