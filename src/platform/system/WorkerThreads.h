// Threads that work beside the user-interface thread, kept small: a short stack each, and
// no heap of their own reserved per thread.
#pragma once

#include <functional>

namespace platform {

// Starts `work` on a detached thread; nobody waits for it, so it must own, or share
// ownership of, everything it touches. False when the system can't give a thread.
bool StartWorkerThread(std::function<void()> work);

}  // namespace platform
