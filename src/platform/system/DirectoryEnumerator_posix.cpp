// Folder enumeration on POSIX systems: raw getdents64 reads, stat only where the entry's
// type doesn't tell (unknown file systems, symbolic links).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "DirectoryEnumerator.h"
#include "FolderStamps.h"

namespace platform {

namespace {

// Large enough to read most folders in one call, small enough for 28 open at once.
constexpr size_t kBufferSize = 32 * 1024;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

using FolderId = std::pair<dev_t, ino_t>;

// The device and inode of each folder a path passes through: "/a/b/" gives those of "/",
// "/a/" and "/a/b/". A prefix that can't be stat()ed is left out.
std::vector<FolderId> FoldersOnPath(const std::string& path) {
  std::vector<FolderId> folders;
  for (size_t end = 0; end < path.size();) {
    end = path.find('/', end);
    end = end == std::string::npos ? path.size() : end + 1;
    struct stat status;
    if (stat(path.substr(0, end).c_str(), &status) == 0)
      folders.emplace_back(status.st_dev, status.st_ino);
  }
  return folders;
}

class PosixDirectoryEnumerator;

class PosixDirectoryEnumeration final : public DirectoryEnumeration {
 public:
  PosixDirectoryEnumeration(PosixDirectoryEnumerator& owner, int folder, std::string path);
  ~PosixDirectoryEnumeration() override;
  PosixDirectoryEnumeration(const PosixDirectoryEnumeration&) = delete;
  PosixDirectoryEnumeration& operator=(const PosixDirectoryEnumeration&) = delete;

  bool Next(DirectoryEntry& entry) override {
    for (;;) {
      if (offset_ >= filled_ && !Refill()) return false;
      const auto* record = reinterpret_cast<const struct dirent64*>(buffer_.get() + offset_);
      offset_ += record->d_reclen;
      if (record->d_name[0] == '.') continue;
      entry.Name = std::string_view(record->d_name, std::strlen(record->d_name));
      SetKind(*record, entry);
      return true;
    }
  }

  std::optional<FolderStamp> Stamp() override { return StampOfOpenFolder(folder_); }
  bool CutShort() const override { return cutShort_; }

  int Descriptor() const { return folder_; }
  const std::string& Path() const { return path_; }

 private:
  bool Refill() {
    const ssize_t length = getdents64(folder_, buffer_.get(), kBufferSize);
    // An error half-way (the folder removed, say) ends the enumeration like its end.
    if (length <= 0) {
      cutShort_ = length < 0;
      return false;
    }
    filled_ = static_cast<size_t>(length);
    offset_ = 0;
    return true;
  }

  void SetKind(const struct dirent64& record, DirectoryEntry& entry) {
    entry.IsFolder = record.d_type == DT_DIR;
    entry.IsFile = record.d_type == DT_REG;
    entry.LeadsBack = false;
    if (record.d_type != DT_UNKNOWN && record.d_type != DT_LNK) return;
    // Follows a link: a link to a folder counts as a folder; a dangling one as nothing.
    struct stat status;
    if (fstatat(folder_, record.d_name, &status, 0) != 0) return;
    entry.IsFolder = S_ISDIR(status.st_mode);
    entry.IsFile = S_ISREG(status.st_mode);
    // A real subfolder is never one of the folders above it, so an entry of unknown type
    // needs no telling apart from a link here.
    entry.LeadsBack = entry.IsFolder && IsOnOwnPath(status);
  }

  // Whether the folder is one that this folder's path passes through. Each of the path's
  // own prefixes is stat()ed by path, so that a link on the way counts by its target; a
  // walk that starts deep down (a drained walk) sees the folders above its start too.
  bool IsOnOwnPath(const struct stat& folder) {
    if (!foldersOnPath_) foldersOnPath_ = FoldersOnPath(path_);
    return std::ranges::any_of(*foldersOnPath_, [&](const FolderId& id) {
      return id.first == folder.st_dev && id.second == folder.st_ino;
    });
  }

  PosixDirectoryEnumerator& owner_;
  int folder_;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  size_t filled_ = 0;
  size_t offset_ = 0;
  bool cutShort_ = false;
  std::optional<std::vector<FolderId>> foldersOnPath_;  // read at the first link to a folder
};

// A walk opens each subfolder while its parent is still open; opening it by name relative
// to the parent's descriptor spares the kernel a lookup of every component of the path.
class PosixDirectoryEnumerator final : public DirectoryEnumerator {
 public:
  std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) override {
    open_.reserve(open_.size() + 1);  // so that recording it below cannot throw
    const int descriptor = OpenFromInnermost(folder);
    if (descriptor < 0) return nullptr;
    std::unique_ptr<PosixDirectoryEnumeration> enumeration;
    try {
      enumeration = std::make_unique<PosixDirectoryEnumeration>(*this, descriptor, folder);
    } catch (...) {
      close(descriptor);
      throw;
    }
    open_.push_back(enumeration.get());
    return enumeration;
  }

  void Closed(const PosixDirectoryEnumeration* enumeration, std::unique_ptr<char[]> buffer) {
    const auto found = std::find(open_.rbegin(), open_.rend(), enumeration);
    if (found != open_.rend()) open_.erase(std::next(found).base());
    try {
      if (buffer) spareBuffers_.push_back(std::move(buffer));
    } catch (...) {
      // No room to keep it: the buffer is simply freed.
    }
  }

  // Buffers go back to a spare list when an enumeration closes: a walk opens and closes a
  // folder for every folder it meets, and a fresh 32 KiB block each time shows.
  std::unique_ptr<char[]> TakeBuffer() {
    if (spareBuffers_.empty()) return std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::unique_ptr<char[]> buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
  }

 private:
  int OpenFromInnermost(const std::string& folder) const {
    if (!open_.empty()) {
      const std::string& parent = open_.back()->Path();
      if (!parent.empty() && parent.back() == '/' && folder.size() > parent.size() &&
          folder.compare(0, parent.size(), parent) == 0) {
        std::string name = folder.substr(parent.size());
        if (name.back() == '/') name.pop_back();
        if (!name.empty() && name.find('/') == std::string::npos)
          return openat(open_.back()->Descriptor(), name.c_str(), kOpenFlags);
      }
    }
    return open(folder.c_str(), kOpenFlags);
  }

  std::vector<const PosixDirectoryEnumeration*> open_;
  std::vector<std::unique_ptr<char[]>> spareBuffers_;
};

PosixDirectoryEnumeration::PosixDirectoryEnumeration(PosixDirectoryEnumerator& owner, int folder,
                                                     std::string path)
    : owner_(owner), folder_(folder), path_(std::move(path)), buffer_(owner.TakeBuffer()) {}

PosixDirectoryEnumeration::~PosixDirectoryEnumeration() {
  owner_.Closed(this, std::move(buffer_));
  close(folder_);
}

}  // namespace

DirectoryEnumerator& SystemDirectoryEnumerator() {
  static PosixDirectoryEnumerator enumerator;
  return enumerator;
}

std::unique_ptr<DirectoryEnumerator> NewSystemDirectoryEnumerator() {
  return std::make_unique<PosixDirectoryEnumerator>();
}

}  // namespace platform
