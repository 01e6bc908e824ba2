/*
 * Serves a folder's matching file names from the build's stored read where there is one, or else
 * reads the folder now; either way, a failed read becomes a thrown error.
 */
#include "FolderFiles.h"

#include <optional>

#include "FolderMask.h"
#include "FolderReads.h"
#include "InOutError.h"

namespace platform {

std::vector<std::string> ListMatchingFiles(const std::string& folder,
                                           const std::vector<std::string>& patterns,
                                           FolderReads* reads, bool* inOrder) {
  std::optional<FolderRead> read;
  // TakeListing hands each read out only once, so a second call for the same folder reads the
  // folder again.
  if (reads) read = reads->TakeListing(folder);
  if (inOrder) *inOrder = read && reads->ListsInOrder();
  if (!read) {
    read = ReadFolder(folder, patterns);
  } else if (patterns != reads->Patterns()) {
    // Kept by the reads' own mask; this one may ask for fewer.
    std::erase_if(read->files,
                  [&](const std::string& name) { return !MatchesMask(name, patterns); });
  }
  if (read->error) throw InOutErrorFromErrno(read->error);
  return std::move(read->files);
}

}  // namespace platform
