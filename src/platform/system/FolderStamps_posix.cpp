/*
 * Turns stat results into folder stamps and tells whether a folder has been left alone long enough
 * for its stamp to be trusted later, by comparing its modification time with the real-time clock.
 */
#include "FolderStamps.h"

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

// 50 ms; a folder modified more recently than this is not settled.
constexpr std::int64_t kSettledNs = 50'000'000;

std::int64_t Nanoseconds(const timespec& time) {
  // Example: 2 s and 5 ns give 2000000005.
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

bool SettledFor(const FolderStamp& stamp) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now) - stamp.modifiedNs >= kSettledNs;
}

}  // namespace platform
