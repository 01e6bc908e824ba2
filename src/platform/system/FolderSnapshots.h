// Folders read once. The library build walks every folder for its subfolders and then
// lists each one for its documents; what the walk saw of a folder's plain files is kept
// here until that folder is listed, so that no folder is read twice. A kept folder is
// used only while it is unchanged since it was read; otherwise it is read again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <unordered_map>

namespace platform {

class DirectoryEnumeration;

// What tells a folder unchanged: the same folder (device and inode) with the same
// modification and change times, which every added, removed or renamed entry moves.
struct FolderStamp {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t ModifiedNs = 0;
  std::int64_t ChangedNs = 0;
  bool operator==(const FolderStamp&) const = default;
};

// The stamp of the open folder, or of the folder at a path; nothing when it can't be had.
std::optional<FolderStamp> StampOfOpenFolder(int descriptor);
std::optional<FolderStamp> StampOfFolder(const std::string& path);

class FolderSnapshots {
 public:
  // Folders are kept only while something will list them (a file list exists) and not
  // while a listing reads a folder itself.
  bool Keeping() const { return listers_ > 0 && pausedBy_ == 0; }

  // Keeps the names (each followed by a NUL) of a folder's plain files, read whole, unless
  // the folder changed too recently to tell a later change by its times.
  void Keep(const FolderStamp& stamp, std::string names);

  // The kept names of the folder if it is unchanged since; the entry is used up either way.
  std::optional<std::string> Take(const std::string& folder);

  // Opens a folder for a reader that only looks (a listing, an existence test): what it
  // reads is not kept, since nothing would take it.
  std::unique_ptr<DirectoryEnumeration> OpenForLooking(const std::string& folder);

  // A file list keeps a Lister while it lives.
  class Lister {
   public:
    Lister();
    ~Lister();
    Lister(const Lister&) = delete;
    Lister& operator=(const Lister&) = delete;
  };
 private:
  struct Kept {
    FolderStamp stamp;
    std::string names;
  };
  // Kept folders are found by what the listing's stat tells anyway: device and inode.
  struct SameFolder {
    size_t operator()(const FolderStamp& stamp) const {
      return std::hash<std::uint64_t>()(stamp.Inode * 31 + stamp.Device);
    }
    bool operator()(const FolderStamp& a, const FolderStamp& b) const {
      return a.Inode == b.Inode && a.Device == b.Device;
    }
  };

  std::unordered_map<FolderStamp, Kept, SameFolder, SameFolder> kept_;
  int listers_ = 0;
  int pausedBy_ = 0;
};

// The process's one store, shared by the folder enumerator and the file list.
FolderSnapshots& KeptFolders();

}  // namespace platform
