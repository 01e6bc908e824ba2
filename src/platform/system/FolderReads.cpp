#include "FolderReads.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {

namespace {

// How long the walk gives workers that stop to let go of what they hold: one read.
constexpr std::chrono::milliseconds kWhileWorkersLetGo{5};
constexpr int kAttemptsWithoutWorkers = 20;

// A folder's order is one byte for the drain that walks it (0 for the main walk), then the
// index of each subfolder on its way down, four bytes each, highest first; comparing
// orders as bytes is then the walk's order.
std::string OrderBelow(const std::string& order, std::uint32_t index, const WalkLimits& limits) {
  const std::size_t level = (order.size() - 1) / 4 + 1;
  const std::size_t drain = level / static_cast<std::size_t>(limits.levelsPerDrain);
  std::string below;
  below.reserve(order.size() + 4);
  below.push_back(static_cast<char>(std::min<std::size_t>(drain, 255)));
  below.append(order, 1);
  for (int shift = 24; shift >= 0; shift -= 8)
    below.push_back(static_cast<char>((index >> shift) & 0xff));
  return below;
}

// The subfolders of a folder that is walked, as the walk will reach them.
std::vector<WantedFolder> SubfoldersOf(const WantedFolder& folder, const FolderRead& read,
                                       const WalkLimits& limits) {
  std::shared_ptr<const Ancestry> ancestry =
      read.id ? std::make_shared<const Ancestry>(Ancestry{*read.id, folder.above}) : folder.above;
  std::vector<WantedFolder> below;
  below.reserve(read.subfolders.size());
  std::uint32_t index = 0;
  for (const Subfolder& subfolder : read.subfolders) {
    WantedFolder next{folder.path, OrderBelow(folder.order, index++, limits), ancestry,
                      subfolder.throughLink};
    next.path.append(subfolder.name).push_back('/');
    below.push_back(std::move(next));
  }
  return below;
}

// What the workers read after a folder: the subfolders the walk will go into. The walk
// alone decides on a folder reached through a link, since that rests on what it has
// walked before; it asks for the folders below when it gets there.
std::vector<WantedFolder> ToReadAhead(std::vector<WantedFolder> subfolders,
                                      const WalkLimits& limits) {
  std::erase_if(subfolders,
                [&](const WantedFolder& next) { return next.path.size() > limits.longestPath; });
  return subfolders;
}

bool OnItsOwnPath(const WantedFolder& folder, const FolderRead& read) {
  return read.id && Ancestry::Holds(folder.above, *read.id);
}

// Enumerates the subfolders the walk goes into.
class Subfolders final : public DirectoryEnumeration {
 public:
  explicit Subfolders(std::vector<WantedFolder> folders) : folders_(std::move(folders)) {}

  bool Next(DirectoryEntry& entry) override {
    if (next_ == folders_.size()) return false;
    const WantedFolder& folder = folders_[next_++];
    entry.Name = std::string_view(folder.path).substr(
        folder.path.rfind('/', folder.path.size() - 2) + 1);
    entry.Name.remove_suffix(1);
    entry.IsFolder = true;
    entry.IsFile = false;
    entry.ThroughLink = folder.throughLink;
    return true;
  }

 private:
  std::vector<WantedFolder> folders_;
  std::size_t next_ = 0;
};

}  // namespace

FolderReads::FolderReads(std::vector<std::string> patterns, WalkLimits limits, int workers,
                         Reader aheadReader)
    : patterns_(std::move(patterns)), limits_(limits) {
  if (workers <= 0) return;
  if (!aheadReader)
    aheadReader = [patterns = patterns_](const std::string& folder) {
      return ReadFolder(folder, patterns);
    };
  ahead_ = std::make_unique<ReadAhead>(
      workers, std::move(aheadReader),
      [limits](const WantedFolder& folder, const FolderRead& read) {
        if (folder.throughLink || OnItsOwnPath(folder, read)) return std::vector<WantedFolder>();
        return ToReadAhead(SubfoldersOf(folder, read, limits), limits);
      });
  if (ahead_->Workers() == 0) ahead_.reset();
}

FolderReads::~FolderReads() = default;

std::unique_ptr<DirectoryEnumeration> FolderReads::Open(const std::string& folder) {
  const WantedFolder place = Place(folder);
  std::optional<FolderRead> ahead = ahead_ ? ahead_->Take(folder) : std::nullopt;
  const bool readAhead = ahead.has_value();
  FolderRead read = readAhead ? std::move(*ahead) : ReadFolder(folder, patterns_);
  if (IsResourceError(read.error) && ahead_) read = ReadWithoutWorkers(folder);
  std::vector<WantedFolder> subfolders;
  if (!read.error && Walks(place, read.id)) {
    if (read.id) walked_.insert(*read.id);
    subfolders = SubfoldersOf(place, read, limits_);
    // The worker that read it asked for what is below, unless the folder was reached
    // through a link.
    if (ahead_ && (!readAhead || place.throughLink))
      ahead_->Want(ToReadAhead(subfolders, limits_));
    for (const WantedFolder& next : subfolders) due_.insert_or_assign(next.path, next);
  }
  read.subfolders.clear();
  const int error = read.error;
  listings_.insert_or_assign(folder, std::move(read));
  if (error) {
    errno = error;
    return nullptr;
  }
  return std::make_unique<Subfolders>(std::move(subfolders));
}

FolderRead FolderReads::ReadWithoutWorkers(const std::string& folder) {
  // The workers hold descriptors and memory of their own: the build goes on without them,
  // and reads the folder again once the ones still inside a read are likely done.
  ahead_.reset();
  FolderRead read;
  for (int attempt = 0; attempt < kAttemptsWithoutWorkers; ++attempt) {
    std::this_thread::sleep_for(kWhileWorkersLetGo);
    read = ReadFolder(folder, patterns_);
    if (!IsResourceError(read.error)) break;
  }
  return read;
}

std::optional<FolderRead> FolderReads::TakeListing(const std::string& folder) {
  const auto found = listings_.find(folder);
  if (found == listings_.end()) return std::nullopt;
  FolderRead read = std::move(found->second);
  listings_.erase(found);
  return read;
}

WantedFolder FolderReads::Place(const std::string& folder) {
  if (const auto found = due_.find(folder); found != due_.end()) {
    WantedFolder place = std::move(found->second);
    due_.erase(found);
    return place;
  }
  // The start folder, or one the walk was sent to some other way: the folders above it
  // are those its path passes through, each taken with the links on its way followed.
  WantedFolder place{folder, std::string(1, '\0'), nullptr, false};
  for (std::size_t end = folder.find('/'); end != std::string::npos && end + 1 < folder.size();
       end = folder.find('/', end + 1)) {
    if (const std::optional<FolderId> id = IdentityOfFolder(folder.substr(0, end + 1)))
      place.above = std::make_shared<const Ancestry>(Ancestry{*id, place.above});
  }
  return place;
}

bool FolderReads::Walks(const WantedFolder& folder, const std::optional<FolderId>& id) const {
  if (!id) return true;
  if (Ancestry::Holds(folder.above, *id)) return false;
  return !(folder.throughLink && walked_.contains(*id));
}

}  // namespace platform
