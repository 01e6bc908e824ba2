/*
 * Makes one pass over a folder, sorting its entries into subfolders and mask-matching plain files.
 * It reports an error only when the open fails or a lack of resources cut the pass short.
 */
#include "FolderRead.h"

#include <cerrno>

#include "FolderMask.h"

namespace platform {

FolderRead ReadFolder(const std::string& folder, const std::vector<std::string>& patterns) {
  FolderRead read;
  const auto enumeration = SystemDirectoryEnumerator().Open(folder);
  if (!enumeration) {
    read.error = errno;
    return read;
  }
  read.id = enumeration->Identity();
  DirectoryEntry entry;
  while (enumeration->Next(entry)) {
    if (entry.IsFolder)
      read.subfolders.push_back({std::string(entry.Name), entry.ThroughLink});
    else if (entry.IsFile && MatchesMask(entry.Name, patterns))
      read.files.emplace_back(entry.Name);
  }
  // Any other error half-way ends the entries as the folder's end would.
  if (IsResourceError(enumeration->CutShortBy())) {
    // A fresh value drops the entries gathered so far, so a read cut short is never taken for a
    // complete one.
    FolderRead failed;
    failed.error = enumeration->CutShortBy();
    return failed;
  }
  return read;
}

bool IsResourceError(int error) {
  return error == EMFILE || error == ENFILE || error == ENOMEM || error == ENOBUFS ||
         error == EAGAIN || error == EINTR;
}

}  // namespace platform
