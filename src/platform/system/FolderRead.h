// One read of one folder, as a plain value: what the walk takes of it (its subfolders) and
// what the listing takes of it (its documents), both from the same pass over the folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DirectoryEnumerator.h"

namespace platform {

struct Subfolder {
  std::string name;
  bool throughLink = false;  // a symbolic link that leads to a folder
};

struct FolderRead {
  // errno when the folder couldn't be opened, or when a lack of resources cut the read
  // short; nothing else is then set.
  int error = 0;
  std::optional<FolderId> id;         // of the folder opened
  std::vector<Subfolder> subfolders;  // in the order the file system gives them
  std::vector<std::string> files;     // the plain files that match the mask, in that order
};

// Reads the folder whole and closes it again, on the calling thread.
FolderRead ReadFolder(const std::string& folder, const std::vector<std::string>& patterns);

// Whether an error says the system lacked resources rather than anything of the folder:
// such a read tells nothing of what the folder holds.
bool IsResourceError(int error);

}  // namespace platform
