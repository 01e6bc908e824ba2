// Our stand-in for the debug-message viewer's logging client: names with integer values,
// sent to the system log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Carries one message of the given type away; false when it could not.
using LogTransport = std::function<bool(int MsgType, const std::string& Text)>;

class LoggingClient {
 public:
  LoggingClient();

  // Sends "<Name> = <Value>". A send that fails switches the client off for good, quietly.
  void Send(int MsgType, const std::string& Name, int32_t Value);

  // Returns the transport it replaces; tests capture the messages this way.
  LogTransport SetTransport(LogTransport transport);

  bool Enabled = true;

 private:
  LogTransport transport_;
};

// The process's one client.
extern LoggingClient CodeSite;

}  // namespace platform
