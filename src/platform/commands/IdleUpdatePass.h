// The idle update pass: each time the event loop finds nothing left to do, every action
// that a visible control of a visible, enabled window is linked to gets updated.
#pragma once

#include "PumpingMessages.h"

namespace platform {

// Starts the idle update passes for the rest of the run; the program calls it once
// before its event loop starts. Calling it again changes nothing.
void InstallIdleUpdatePass();

// One pass, now: walks every visible, enabled top-level window depth first into its
// showing containers and updates the action of each visible control linked to one.
// Does nothing while messages are being pumped: a pass that fell due runs once the
// event loop next goes idle.
void RunIdleUpdatePass();

}  // namespace platform
