// Where the running program lives, and the folder part of a path.
#pragma once

#include <string>

namespace platform {

// Full path of the running executable as the system reports it; empty if it can't tell.
std::string ExeName();

// The leading part of a path up to and including its last separator; empty when it has none.
std::string ExtractFilePath(const std::string& path);

}  // namespace platform
