// A log transport that writes to the local syslog socket (user facility, debug level).
#pragma once

#include <string>

#include "LoggingClient.h"

namespace platform {

// Connects on the first message; reports failure rather than hiding it as syslog(3) does.
LogTransport SyslogTransport(const std::string& socketPath = "/dev/log");

}  // namespace platform
