/*
 * Counts the processors in the calling thread's affinity mask, falling back to 1.
 */
#include "Processors.h"

#include <sched.h>

namespace platform {

int UsableProcessors() {
  cpu_set_t processors;
  if (sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
  return CPU_COUNT(&processors);
}

}  // namespace platform
