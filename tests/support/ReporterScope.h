// Puts a test's own exception reporter in place and restores the one before on every way
// out of the scope, a failed assertion's early return as well.
#pragma once

#include <utility>

#include "EventGuard.h"

class ReporterScope {
 public:
  explicit ReporterScope(platform::ExceptionReporter reporter)
      : previous_(platform::SetExceptionReporter(std::move(reporter))) {}
  ~ReporterScope() { platform::SetExceptionReporter(std::move(previous_)); }
  ReporterScope(const ReporterScope&) = delete;
  ReporterScope& operator=(const ReporterScope&) = delete;

 private:
  platform::ExceptionReporter previous_;
};
