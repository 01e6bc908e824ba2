// Folder enumeration on POSIX systems: raw getdents64 reads, stat only where the entry's
// type doesn't tell (unknown file systems, symbolic links).
#include "DirectoryEnumerator.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

// Large enough to read most folders in one call, small enough for 28 open at once.
constexpr size_t BufferSize = 32 * 1024;

class PosixDirectoryEnumeration final : public DirectoryEnumeration {
 public:
  explicit PosixDirectoryEnumeration(int folder)
      : folder_(folder), buffer_(std::make_unique_for_overwrite<char[]>(BufferSize)) {}
  ~PosixDirectoryEnumeration() override { close(folder_); }
  PosixDirectoryEnumeration(const PosixDirectoryEnumeration&) = delete;
  PosixDirectoryEnumeration& operator=(const PosixDirectoryEnumeration&) = delete;

  bool Next(DirectoryEntry& entry) override {
    for (;;) {
      if (offset_ >= filled_ && !Refill()) return false;
      const auto* record = reinterpret_cast<const struct dirent64*>(buffer_.get() + offset_);
      offset_ += record->d_reclen;
      if (record->d_name[0] == '.') continue;
      entry.Name = std::string_view(record->d_name, std::strlen(record->d_name));
      entry.IsFolder = IsFolder(*record);
      return true;
    }
  }

 private:
  bool Refill() {
    const ssize_t length = getdents64(folder_, buffer_.get(), BufferSize);
    // An error half-way (the folder removed, say) ends the enumeration like its end.
    if (length <= 0) return false;
    filled_ = static_cast<size_t>(length);
    offset_ = 0;
    return true;
  }

  bool IsFolder(const struct dirent64& record) const {
    if (record.d_type == DT_DIR) return true;
    if (record.d_type != DT_UNKNOWN && record.d_type != DT_LNK) return false;
    // Follows a link: a link to a folder counts as a folder; a dangling one as nothing.
    struct stat status;
    return fstatat(folder_, record.d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
  }

  int folder_;
  std::unique_ptr<char[]> buffer_;
  size_t filled_ = 0;
  size_t offset_ = 0;
};

class PosixDirectoryEnumerator final : public DirectoryEnumerator {
 public:
  std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) override {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return nullptr;
    return std::make_unique<PosixDirectoryEnumeration>(descriptor);
  }
};

}  // namespace

DirectoryEnumerator& SystemDirectoryEnumerator() {
  static PosixDirectoryEnumerator enumerator;
  return enumerator;
}

}  // namespace platform
