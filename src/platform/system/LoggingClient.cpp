/*
 * Formats integer diagnostics as text and hands them to a replaceable transport, syslog by
 * default, switching itself off at the first failure.
 */
#include "LoggingClient.h"

#include <cstdio>
#include <utility>

#include "SyslogTransport.h"

namespace platform {

LoggingClient CodeSite;

LoggingClient::LoggingClient() : transport_(SyslogTransport()) {}

void LoggingClient::Send(int MsgType, const std::string& Name, int32_t Value) {
  if (!Enabled) return;
  try {
    char value[16];
    // 16 bytes hold any int32, the longest being -2147483648 with its NUL.
    std::snprintf(value, sizeof value, "%d", static_cast<int>(Value));
    const std::string text = Name + " = " + value;
    if (!transport_ || !transport_(MsgType, text)) Enabled = false;
  } catch (...) {
    // Whoever sends a diagnostic never hears of the client's own troubles.
    Enabled = false;
  }
}

LogTransport LoggingClient::SetTransport(LogTransport transport) {
  return std::exchange(transport_, std::move(transport));
}

}  // namespace platform
