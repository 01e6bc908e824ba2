// The idle update pass: each time the event loop finds nothing left to do, every action
// that a visible control of a visible, enabled window is linked to gets updated.
#pragma once

namespace platform {

// Starts the idle update passes for the rest of the run; the application calls it once
// when its event loop starts. Calling it again changes nothing.
void InstallIdleUpdatePass();

// One pass, now: walks every visible, enabled top-level window depth first into its
// showing containers and updates the action of each visible control linked to one.
// Does nothing while messages are being pumped.
void RunIdleUpdatePass();

// While one exists, the thread is pumping messages (QCoreApplication::processEvents)
// inside a handler rather than idling, so no pass runs; one that fell due runs once the
// event loop next goes idle. Nests.
class PumpingMessages {
 public:
  PumpingMessages();
  ~PumpingMessages();
  PumpingMessages(const PumpingMessages&) = delete;
  PumpingMessages& operator=(const PumpingMessages&) = delete;
};

}  // namespace platform
