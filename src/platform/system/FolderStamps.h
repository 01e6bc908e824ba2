// Stamps of folders, to tell a folder read earlier from one changed since.
#pragma once

#include <optional>
#include <string>

#include "DirectoryEnumerator.h"

namespace platform {

// The stamp of the open folder, or of the folder at a path; nothing when it can't be had.
std::optional<FolderStamp> StampOfOpenFolder(int descriptor);
std::optional<FolderStamp> StampOfFolder(const std::string& path);

// The file system's clock is coarse: a folder changed a moment ago could change again
// within the same tick and keep its times. Only a read of a folder settled for a while
// can be told current later by its stamp.
bool SettledFor(const FolderStamp& stamp);

}  // namespace platform
