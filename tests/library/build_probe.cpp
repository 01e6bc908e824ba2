// A library build without the window, in a process of its own, so that a test can run it
// under resource limits: prints each folder's line, then "peak <VmPeak in kB>".
// Usage: library_build_probe FOLDER on|off
#include <cstdio>
#include <fstream>
#include <string>

#include "BuildListing.h"
#include "ReadAhead.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int workers = std::string(argv[2]) == "on" ? platform::ReadAheadWorkers() : 0;
  for (const std::string& line : BuildListing(argv[1], workers)) std::printf("%s\n", line.c_str());
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmPeak:")) std::printf("peak %ld\n", std::stol(line.substr(7)));
  return 0;
}
