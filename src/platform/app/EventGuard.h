// Every event of a component reaches its handlers through RaiseEvent, so an exception
// that escapes a handler is reported there and never unwinds through Qt's event loop.
#pragma once

#include <exception>
#include <functional>

namespace platform {

using ExceptionReporter = std::function<void(std::exception_ptr)>;

// Runs raise(); an exception that escapes it goes to the installed reporter.
void RaiseEvent(const std::function<void()>& raise);

// The application installs the default error report here; tests may install a recorder.
// Returns the reporter it replaces. Without one, escaping exceptions are written to stderr.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);

// The text of an exception as the error report shows it, before the full-stop rule.
const char* ExceptionMessage(std::exception_ptr error);

}  // namespace platform
