// Test programs take "--read-ahead=off" on their command line to run their library builds
// without workers; ctest runs some of them both ways.
#pragma once

#include <cstring>

#include "ReadAhead.h"

// Takes the switch out of the arguments, so that the test framework doesn't see it.
inline void TakeReadAheadSwitch(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--read-ahead=off") == 0)
      platform::SwitchReadAhead(false);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
}
