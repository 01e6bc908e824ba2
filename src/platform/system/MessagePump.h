// The seam through which a long operation lets the window's waiting messages through.
#pragma once

#include <functional>

namespace platform {

using MessagePump = std::function<void()>;

// Runs the installed pump; does nothing while none is installed.
void ProcessMessages();

// The program installs the toolkit's event pump here. Returns the pump it replaces.
MessagePump SetMessagePump(MessagePump pump);

}  // namespace platform
