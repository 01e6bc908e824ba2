#include "FolderSnapshots.h"

#include "DirectoryEnumerator.h"

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

// The file system's clock is coarse: a folder changed a moment ago could change again
// within the same tick and keep its times. Only folders settled this long are kept.
constexpr std::int64_t SettledNs = 50'000'000;

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FolderStamp StampOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

}  // namespace

std::optional<FolderStamp> StampOfOpenFolder(int descriptor) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  return StampOf(status);
}

std::optional<FolderStamp> StampOfFolder(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return StampOf(status);
}

void FolderSnapshots::Keep(const FolderStamp& stamp, std::string names) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  if (Nanoseconds(now) - stamp.ModifiedNs < SettledNs) return;
  kept_.insert_or_assign(stamp, Kept{stamp, std::move(names)});
}

std::optional<std::string> FolderSnapshots::Take(const std::string& folder) {
  if (kept_.empty()) return std::nullopt;
  const std::optional<FolderStamp> now = StampOfFolder(folder);
  if (!now) return std::nullopt;
  const auto found = kept_.find(*now);
  if (found == kept_.end()) return std::nullopt;
  Kept kept = std::move(found->second);
  kept_.erase(found);
  if (kept.stamp != *now) return std::nullopt;
  return std::move(kept.names);
}

FolderSnapshots::Lister::Lister() { ++KeptFolders().listers_; }

FolderSnapshots::Lister::~Lister() {
  FolderSnapshots& store = KeptFolders();
  if (--store.listers_ == 0) store.kept_.clear();
}

std::unique_ptr<DirectoryEnumeration> FolderSnapshots::OpenForLooking(const std::string& folder) {
  // Whether a read is kept is settled when its folder is opened.
  ++pausedBy_;
  struct Resume {
    int& pausedBy;
    ~Resume() { --pausedBy; }
  } resume{pausedBy_};
  return SystemDirectoryEnumerator().Open(folder);
}

FolderSnapshots& KeptFolders() {
  static FolderSnapshots store;
  return store;
}

}  // namespace platform
