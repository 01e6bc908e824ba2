// The default error report: what the user sees of an exception that escapes a handler.
#pragma once

#include <QString>

#include <exception>
#include <string>

class QWidget;

namespace platform {

// The executable's file name cut at its first ".", first character kept, the rest lower case.
QString ApplicationTitle(const std::string& exePath);

// The message with a full stop added when its last character's code is above that of ".".
QString WithFullStop(const QString& message);

// A modal critical box with one OK button, captioned title, over owner when that is on
// screen (owner may be null).
void ShowErrorReport(std::exception_ptr error, const QString& title, QWidget* owner);

// Failures outside the handlers, when the run can't go on: to syslog and stderr.
void ReportFatalError(const std::string& message);

}  // namespace platform
