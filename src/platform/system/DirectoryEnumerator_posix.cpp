// Folder enumeration on POSIX systems: raw getdents64 reads, stat only where the entry's
// type doesn't tell (unknown file systems, symbolic links).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "DirectoryEnumerator.h"

namespace platform {

namespace {

// Large enough to read most folders in one call, small enough for 28 open at once.
constexpr size_t kBufferSize = 32 * 1024;
constexpr int kOpenFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

FolderId IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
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

  std::optional<FolderId> Identity() override {
    struct stat status;
    if (fstat(folder_, &status) != 0) return std::nullopt;
    return IdentityOf(status);
  }
  int CutShortBy() const override { return cutShortBy_; }

  int Descriptor() const { return folder_; }
  const std::string& Path() const { return path_; }

 private:
  bool Refill() {
    const ssize_t length = getdents64(folder_, buffer_.get(), kBufferSize);
    // An error half-way (the folder removed, say) ends the enumeration like its end.
    if (length <= 0) {
      if (length < 0) cutShortBy_ = errno;
      return false;
    }
    filled_ = static_cast<size_t>(length);
    offset_ = 0;
    return true;
  }

  void SetKind(const struct dirent64& record, DirectoryEntry& entry) {
    entry.IsFolder = record.d_type == DT_DIR;
    entry.IsFile = record.d_type == DT_REG;
    entry.ThroughLink = record.d_type == DT_LNK;
    if (record.d_type != DT_UNKNOWN && record.d_type != DT_LNK) return;
    struct stat status;
    // A file system that doesn't give the type: ask whether it is a link before following it.
    if (record.d_type == DT_UNKNOWN) {
      if (fstatat(folder_, record.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
      entry.ThroughLink = S_ISLNK(status.st_mode);
      if (!entry.ThroughLink) {
        entry.IsFolder = S_ISDIR(status.st_mode);
        entry.IsFile = S_ISREG(status.st_mode);
        return;
      }
    }
    // A link to a folder counts as a folder; a dangling one as nothing.
    if (fstatat(folder_, record.d_name, &status, 0) != 0) return;
    entry.IsFolder = S_ISDIR(status.st_mode);
    entry.IsFile = S_ISREG(status.st_mode);
  }

  PosixDirectoryEnumerator& owner_;
  int folder_;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  size_t filled_ = 0;
  size_t offset_ = 0;
  int cutShortBy_ = 0;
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
  thread_local PosixDirectoryEnumerator enumerator;
  return enumerator;
}

std::optional<FolderId> IdentityOfFolder(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return IdentityOf(status);
}

}  // namespace platform
