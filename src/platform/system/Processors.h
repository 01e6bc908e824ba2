// How many processors this process may run on.
#pragma once

namespace platform {

// The processors the process's affinity allows; 1 where the system can't tell.
int UsableProcessors();

}  // namespace platform
