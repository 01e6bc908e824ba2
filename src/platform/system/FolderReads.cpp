#include "FolderReads.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "WorkerThreads.h"

namespace platform {

namespace {

// How long the walk gives workers that stop to let go of what they hold: one read.
constexpr std::chrono::milliseconds kWhileWorkersLetGo{5};
constexpr int kAttemptsWithoutWorkers = 20;
// Fewer than this are let go of at once when the store goes.
constexpr std::size_t kLeftoversToHandOff = 4096;

// A folder's order is one byte for the drain that walks it (0 for the main walk), then the
// index of each subfolder on its way down; comparing orders as bytes is then the walk's
// order. An index takes one byte below 128, two below 16,384, three below 2,097,152 and
// five beyond, each length starting with bytes above the shorter ones', so that the order
// of most folders fits in the eight bytes that the workers' queue compares first.
void AppendIndex(std::string& order, std::uint32_t index) {
  auto byte = [](std::uint32_t value) { return static_cast<char>(value & 0xff); };
  if (index < 0x80) {
    order.push_back(byte(index));
  } else if (index < 0x4000) {
    order.push_back(byte(0x80 | (index >> 8)));
    order.push_back(byte(index));
  } else if (index < 0x200000) {
    order.push_back(byte(0xc0 | (index >> 16)));
    order.push_back(byte(index >> 8));
    order.push_back(byte(index));
  } else {
    order.push_back(byte(0xe0));
    for (int shift = 24; shift >= 0; shift -= 8) order.push_back(byte(index >> shift));
  }
}

std::string OrderBelow(const std::string& order, int level, std::uint32_t index,
                       const WalkLimits& limits) {
  const int drain = level / limits.levelsPerDrain;
  std::string below;
  below.reserve(order.size() + 5);
  below.push_back(static_cast<char>(std::min(drain, 255)));
  below.append(order, 1);
  AppendIndex(below, index);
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
    WantedFolder next{folder.path, OrderBelow(folder.order, folder.level + 1, index++, limits),
                      ancestry, subfolder.throughLink, folder.level + 1};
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

// A folder that is one of the folders above it, however it was reached, is not walked.
bool OnItsOwnPath(const WantedFolder& folder, const std::optional<FolderId>& id) {
  return id && Ancestry::Holds(folder.above, *id);
}

// Enumerates the subfolders the walk goes into.
class Subfolders final : public DirectoryEnumeration {
 public:
  explicit Subfolders(std::vector<Subfolder> folders) : folders_(std::move(folders)) {}

  bool Next(DirectoryEntry& entry) override {
    if (next_ == folders_.size()) return false;
    const Subfolder& folder = folders_[next_++];
    entry.Name = folder.name;
    entry.IsFolder = true;
    entry.IsFile = false;
    entry.ThroughLink = folder.throughLink;
    return true;
  }

 private:
  std::vector<Subfolder> folders_;
  std::size_t next_ = 0;
};

}  // namespace

FolderReads::FolderReads(FileListing listing, WalkLimits limits, int workers, Reader aheadReader)
    : listing_(std::move(listing)), limits_(limits) {
  if (workers <= 0) return;
  if (!aheadReader)
    aheadReader = [patterns = listing_.patterns](const std::string& folder) {
      return ReadFolder(folder, patterns);
    };
  ahead_ = std::make_unique<ReadAhead>(
      workers,
      [read = std::move(aheadReader), order = listing_.order](const std::string& folder) {
        FolderRead done = read(folder);
        if (order) order(done.files);
        return done;
      },
      [limits](const WantedFolder& folder, const FolderRead& read) {
        if (folder.throughLink || OnItsOwnPath(folder, read.id)) return std::vector<WantedFolder>();
        return ToReadAhead(SubfoldersOf(folder, read, limits), limits);
      });
  if (ahead_->Workers() == 0) ahead_.reset();
}

FolderReads::~FolderReads() {
  // After a build cut short, what the walk hadn't used yet can be a hundred thousand reads,
  // and the run is ending: a thread of its own lets go of them.
  if (listings_.size() + due_.size() < kLeftoversToHandOff) return;
  auto leftovers = std::make_shared<Leftovers>(
      Leftovers{std::move(due_), std::move(walked_), std::move(listings_)});
  try {
    // The thread holds the only reference; without a thread, they go here after all.
    StartWorkerThread([leftovers = std::move(leftovers)]() mutable { leftovers.reset(); });
  } catch (...) {
  }
}

std::unique_ptr<DirectoryEnumeration> FolderReads::Open(const std::string& folder) {
  std::string path;
  const Due due = TakeDue(path, folder);
  const WantedFolder& place = due.Place();
  std::optional<ReadAhead::Done> done;
  if (ahead_) done = ahead_->Take(due.ahead);
  // A worker's read comes with its documents in the listing's order already.
  bool inOrder = done.has_value();
  FolderRead read = inOrder ? std::move(done->read) : ReadFolder(folder, Patterns());
  if (IsResourceError(read.error) && ahead_) {
    read = ReadWithoutWorkers(folder);
    inOrder = false;
  }
  if (!inOrder && listing_.order) listing_.order(read.files);
  std::vector<Subfolder> subfolders;
  if (!read.error && Walks(place, read.id)) {
    if (read.id) walked_.insert(*read.id);
    MakeDue(place, read, std::move(done));
    subfolders = std::move(read.subfolders);
  }
  read.subfolders.clear();
  const int error = read.error;
  listings_.insert_or_assign(std::move(path), std::move(read));
  if (error) {
    errno = error;
    return nullptr;
  }
  return std::make_unique<Subfolders>(std::move(subfolders));
}

void FolderReads::MakeDue(const WantedFolder& folder, const FolderRead& read,
                          std::optional<ReadAhead::Done> done) {
  // The worker that read it queued what is below, unless the folder was reached through a
  // link; then only the walk knows whether it goes in.
  if (done && !folder.throughLink) {
    for (ReadAhead::Handle& next : done->below) {
      std::string path = ReadAhead::Wanted(next).path;
      due_.insert_or_assign(std::move(path), Due{{}, std::move(next)});
    }
    return;
  }
  std::vector<WantedFolder> subfolders = SubfoldersOf(folder, read, limits_);
  std::vector<ReadAhead::Handle> queued;
  if (ahead_) queued = ahead_->Want(ToReadAhead(subfolders, limits_));
  // The queued ones are known by their handles; the others the store keeps itself.
  std::size_t next = 0;
  for (WantedFolder& place : subfolders) {
    std::string path = place.path;
    if (next < queued.size() && ReadAhead::Wanted(queued[next]).path == path)
      due_.insert_or_assign(std::move(path), Due{{}, std::move(queued[next++])});
    else
      due_.insert_or_assign(std::move(path), Due{std::move(place), {}});
  }
}

FolderRead FolderReads::ReadWithoutWorkers(const std::string& folder) {
  // The workers hold descriptors and memory of their own: the build goes on without them,
  // and reads the folder again once the ones still inside a read are likely done.
  ahead_.reset();
  FolderRead read;
  for (int attempt = 0; attempt < kAttemptsWithoutWorkers; ++attempt) {
    std::this_thread::sleep_for(kWhileWorkersLetGo);
    read = ReadFolder(folder, Patterns());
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

FolderReads::Due FolderReads::TakeDue(std::string& path, const std::string& folder) {
  if (auto found = due_.extract(folder)) {
    path = std::move(found.key());
    return std::move(found.mapped());
  }
  path = folder;
  // The start folder, or one the walk was sent to some other way: the folders above it
  // are those its path passes through, each taken with the links on its way followed.
  Due due{{folder, std::string(1, '\0'), nullptr, false, 0}, {}};
  for (std::size_t end = folder.find('/'); end != std::string::npos && end + 1 < folder.size();
       end = folder.find('/', end + 1)) {
    if (const std::optional<FolderId> id = IdentityOfFolder(folder.substr(0, end + 1)))
      due.own.above = std::make_shared<const Ancestry>(Ancestry{*id, due.own.above});
  }
  return due;
}

bool FolderReads::Walks(const WantedFolder& folder, const std::optional<FolderId>& id) const {
  if (OnItsOwnPath(folder, id)) return false;
  return !(id && folder.throughLink && walked_.contains(*id));
}

}  // namespace platform
