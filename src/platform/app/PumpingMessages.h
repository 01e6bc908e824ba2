// Whether the thread is pumping messages inside a handler rather than idling: the
// application's message pump says so, and work meant for idle moments waits.
#pragma once

namespace platform {

// While one exists, the thread is pumping messages (QCoreApplication::processEvents)
// inside a handler rather than idling. Nests.
class PumpingMessages {
 public:
  PumpingMessages();
  ~PumpingMessages();
  PumpingMessages(const PumpingMessages&) = delete;
  PumpingMessages& operator=(const PumpingMessages&) = delete;

  static bool Active();
};

}  // namespace platform
