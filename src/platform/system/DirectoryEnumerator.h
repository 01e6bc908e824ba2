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
  bool IsFile = false;  // a plain file
  // A link to a folder that the enumerated folder's own path already passes through (the
  // folder itself, its parent, ... the root): walking into it would come round to the same
  // folders without end.
  bool LeadsBack = false;
};

// What tells a folder unchanged: the same folder (device and inode) with the same
// modification and change times, which every added, removed or renamed entry moves.
struct FolderStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FolderStamp&) const = default;
};

// An open folder. Hidden entries (names beginning with ".") never come out of it.
class DirectoryEnumeration {
 public:
  virtual ~DirectoryEnumeration() = default;
  // Fills in the next entry; false once none is left.
  virtual bool Next(DirectoryEntry& entry) = 0;
  // The open folder's stamp, asked before the first Next; nothing where it can't be had.
  virtual std::optional<FolderStamp> Stamp() { return std::nullopt; }
  // Whether the entries ran out through an error rather than at the folder's end.
  virtual bool CutShort() const { return false; }
};

class DirectoryEnumerator {
 public:
  virtual ~DirectoryEnumerator() = default;
  // Null, with errno telling why, when the folder is missing or can't be read.
  // The enumeration closes when dropped.
  virtual std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) = 0;
};

// The operating system's own enumerator for the user-interface thread; it lives as long as
// the process.
DirectoryEnumerator& SystemDirectoryEnumerator();
// Another one, for a thread of its own: an enumerator is used by one thread at a time.
std::unique_ptr<DirectoryEnumerator> NewSystemDirectoryEnumerator();

}  // namespace platform
