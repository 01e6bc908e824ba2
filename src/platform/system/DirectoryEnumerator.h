// Reading the entries of one folder: the seam under the directory search and the file list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// One entry of a folder. The name is the raw bytes the file system holds, never decoded;
// it stays valid until the enumeration moves on.
// Links are followed: a link to a folder is a folder, a dangling link is neither.
struct DirectoryEntry {
  std::string_view Name;
  bool IsFolder = false;
  bool IsFile = false;       // a plain file
  bool ThroughLink = false;  // reached through a symbolic link
};

// What tells one folder from another, however it is reached: its device and inode.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderId&) const = default;
};

// An open folder. Hidden entries (names beginning with ".") never come out of it.
class DirectoryEnumeration {
 public:
  virtual ~DirectoryEnumeration() = default;
  // Fills in the next entry; false once none is left.
  virtual bool Next(DirectoryEntry& entry) = 0;
  // The open folder itself, asked of the folder that was opened rather than of its path;
  // nothing where it can't be had.
  virtual std::optional<FolderId> Identity() { return std::nullopt; }
  // The error that ended the entries before the folder's end; 0 when they ran to its end.
  virtual int CutShortBy() const { return 0; }
};

class DirectoryEnumerator {
 public:
  virtual ~DirectoryEnumerator() = default;
  // Null, with errno telling why, when the folder is missing or can't be read.
  // The enumeration closes when dropped.
  virtual std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) = 0;
};

// The operating system's own enumerator for the calling thread: an enumerator is used by
// one thread at a time. It follows links wherever they lead; a walk that must stay out of
// loops reads through a library build's FolderReads.
DirectoryEnumerator& SystemDirectoryEnumerator();

// The identity of the folder at a path, links followed; nothing when it can't be had.
std::optional<FolderId> IdentityOfFolder(const std::string& path);

}  // namespace platform
