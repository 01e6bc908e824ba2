// Where the running program lives, and the folder part of a path.
#pragma once

#include <string>

namespace platform {

// Full path of the running executable as the system reports it; empty if it can't tell
// (no /proc, or a path longer than the system's limit).
std::string ExeName();

// The link ExeName reads, "/proc/self/exe"; a test may point it at another, and a missing
// one stands for a system that can't tell. Returns the link it replaces.
std::string SetExecutableLink(std::string link);

// The leading part of a path up to and including its last separator; empty when it has none.
std::string ExtractFilePath(const std::string& path);

}  // namespace platform
