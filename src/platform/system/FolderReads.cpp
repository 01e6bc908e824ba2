#include "FolderReads.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "FolderFiles.h"
#include "FolderStamps.h"
#include "Processors.h"

namespace platform {

namespace {

constexpr int kMostWorkers = 8;
// Reads done ahead and not yet taken by the walk, at most: enough to keep the workers busy
// through a wide folder, few enough that a walk that stops early leaves little behind.
// Workers that reach it rest until the walk has taken half, not wake for every folder.
constexpr std::size_t kLookAhead = 4096;
constexpr std::size_t kResumeAt = kLookAhead / 2;
constexpr std::size_t kBatchAhead = 256;
constexpr std::size_t kBatch = 8;
// How long the walk waits for a worker's read of the folder it wants before it reads the
// folder itself: about what one read from a slow disk takes.
constexpr std::chrono::milliseconds kMostWait{5};

std::string_view NameAt(const std::string& names, std::size_t& at) {
  const std::size_t end = names.find('\0', at);
  const std::string_view name(names.data() + at, end - at);
  at = end + 1;
  return name;
}

// A read's subfolders: each name comes after a mark that tells whether it is a link back
// to a folder on its own path, which the walk records but never enters.
constexpr char kWalkable = '+';
constexpr char kLeadsBack = '^';

void AppendFolder(std::string& folders, const DirectoryEntry& entry) {
  folders.push_back(entry.LeadsBack ? kLeadsBack : kWalkable);
  folders.append(entry.Name).push_back('\0');
}

std::string_view FolderAt(const std::string& folders, std::size_t& at, bool& leadsBack) {
  const std::string_view marked = NameAt(folders, at);
  leadsBack = marked.front() == kLeadsBack;
  return marked.substr(1);
}

// Reads a folder to its end. Nothing, with errno telling why, when it can't be opened, and
// nothing either once `stopping` is set.
std::optional<FolderReads::Read> ReadWhole(DirectoryEnumerator& enumerator,
                                           const std::string& folder,
                                           const std::vector<std::string>& patterns,
                                           const std::atomic<bool>* stopping) {
  const auto enumeration = enumerator.Open(folder);
  if (!enumeration) return std::nullopt;
  FolderReads::Read read;
  const std::optional<FolderStamp> stamp = enumeration->Stamp();
  DirectoryEntry entry;
  while (enumeration->Next(entry)) {
    if (stopping && stopping->load(std::memory_order_relaxed)) return std::nullopt;
    if (entry.IsFolder)
      AppendFolder(read.folders, entry);
    else if (entry.IsFile && MatchesMask(entry.Name, patterns))
      read.files.append(entry.Name).push_back('\0');
  }
  read.current = stamp && !enumeration->CutShort() && SettledFor(*stamp);
  if (stamp) read.stamp = *stamp;
  return read;
}

// A folder's subfolders from a read made earlier.
class Subfolders final : public DirectoryEnumeration {
 public:
  explicit Subfolders(std::string names) : names_(std::move(names)) {}

  bool Next(DirectoryEntry& entry) override {
    if (at_ >= names_.size()) return false;
    entry.Name = FolderAt(names_, at_, entry.LeadsBack);
    entry.IsFolder = true;
    entry.IsFile = false;
    return true;
  }

 private:
  std::string names_;
  std::size_t at_ = 0;
};

}  // namespace

// Without workers the walk reads each folder as it always has, through the system's
// enumerator as it goes, and what it saw of the folder's files is kept once it has read
// it all.
class FolderReads::Keeping final : public DirectoryEnumeration {
 public:
  Keeping(FolderReads& owner, std::unique_ptr<DirectoryEnumeration> inner)
      : owner_(owner), inner_(std::move(inner)), stamp_(inner_->Stamp()) {}

  bool Next(DirectoryEntry& entry) override {
    while (inner_->Next(entry)) {
      if (entry.IsFolder) return true;
      if (entry.IsFile && MatchesMask(entry.Name, owner_.patterns_))
        files_.append(entry.Name).push_back('\0');
    }
    if (stamp_ && !inner_->CutShort() && SettledFor(*stamp_))
      owner_.Keep(*stamp_, std::move(files_));
    stamp_.reset();
    return false;
  }

 private:
  FolderReads& owner_;
  std::unique_ptr<DirectoryEnumeration> inner_;
  std::optional<FolderStamp> stamp_;  // set until the folder has been read to its end
  std::string files_;
};

int ReadAheadWorkers() {
  const char* setting = std::getenv("ZDV_READ_AHEAD");
  if (setting && std::string_view(setting) == "off") return 0;
  const int count = UsableProcessors();
  return count <= 1 ? 0 : std::min(count, kMostWorkers);
}

FolderReads::FolderReads(std::vector<std::string> patterns, int workers)
    : patterns_(std::move(patterns)) {
  try {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for read ahead; the walk reads whatever they don't.
  }
}

FolderReads::~FolderReads() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::unique_ptr<DirectoryEnumeration> FolderReads::Open(const std::string& folder) {
  if (workers_.empty()) {
    auto enumeration = SystemDirectoryEnumerator().Open(folder);
    if (!enumeration) return nullptr;
    return std::make_unique<Keeping>(*this, std::move(enumeration));
  }
  std::string order;
  std::optional<Read> ahead = TakeAhead(folder, order);
  if (ahead && ahead->current && StampOfFolder(folder) == ahead->stamp)
    return Walk(std::move(*ahead));
  // Not read yet, or changed since: read it now rather than wait, and let the workers go
  // on below it.
  std::optional<Read> read = ReadWhole(SystemDirectoryEnumerator(), folder, patterns_, nullptr);
  if (!read) return nullptr;
  std::vector<Queued> below = Below(folder, order, read->folders);
  std::erase_if(below, [this](const Queued& next) { return ready_.contains(next.folder); });
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    queued = Queue(std::move(below));
  }
  if (queued) wake_.notify_all();
  return Walk(std::move(*read));
}

std::optional<std::vector<std::string>> FolderReads::TakeFiles(const std::string& folder) {
  if (files_.empty()) return std::nullopt;
  const std::optional<FolderStamp> now = StampOfFolder(folder);
  if (!now) return std::nullopt;
  const auto found = files_.find(*now);
  if (found == files_.end()) return std::nullopt;
  const Kept kept = std::move(found->second);
  files_.erase(found);
  if (kept.stamp != *now) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t at = 0; at < kept.files.size();) names.emplace_back(NameAt(kept.files, at));
  return names;
}

std::size_t FolderReads::ReadsWaiting() { return unwalked_; }

std::unique_ptr<DirectoryEnumeration> FolderReads::Walk(Read read) {
  std::string subfolders = std::move(read.folders);
  if (read.current) Keep(read.stamp, std::move(read.files));
  return std::make_unique<Subfolders>(std::move(subfolders));
}

void FolderReads::Keep(const FolderStamp& stamp, std::string files) {
  files_.insert_or_assign(stamp, Kept{stamp, std::move(files)});
}

std::optional<FolderReads::Read> FolderReads::TakeAhead(const std::string& folder,
                                                        std::string& order) {
  auto found = ready_.find(folder);
  if (found == ready_.end()) {
    std::unique_lock lock(mutex_);
    Done done = TakeDone();
    auto slot = slots_.find(folder);
    if (slot != slots_.end() && slot->second.state == State::Reading) {
      awaited_ = &folder;
      finished_.wait_for(lock, kMostWait, [&] {
        slot = slots_.find(folder);
        return slot == slots_.end() || slot->second.state != State::Reading;
      });
      awaited_ = nullptr;
      Done more = TakeDone();
      done.insert(done.end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
      slot = slots_.find(folder);
    }
    if (slot != slots_.end()) {
      // A read of it under way or still to come is of no use now: the walk reads it itself.
      order = slot->second.order;
      slot->second.state = State::Claimed;
    }
    lock.unlock();
    MakeReady(std::move(done));
    found = ready_.find(folder);
    if (found == ready_.end()) return std::nullopt;
  }
  order = std::move(found->second.order);
  Read read = std::move(found->second.read);
  ready_.erase(found);
  if (--unwalked_ <= kResumeAt && resting_) {
    std::lock_guard lock(mutex_);
    resting_ = false;
    wake_.notify_all();
  }
  return read;
}

FolderReads::Done FolderReads::TakeDone() {
  Done done;
  done.swap(done_);
  for (const auto& [folder, ahead] : done) slots_.erase(folder);
  return done;
}

void FolderReads::MakeReady(Done done) {
  for (auto& [folder, ahead] : done)
    if (!ready_.insert_or_assign(std::move(folder), std::move(ahead)).second) --unwalked_;
}

std::vector<FolderReads::Queued> FolderReads::Below(const std::string& folder,
                                                    const std::string& order,
                                                    const std::string& names) {
  std::string base = folder;
  if (base.empty() || base.back() != '/') base.push_back('/');
  std::vector<Queued> below;
  std::uint32_t index = 0;
  for (std::size_t at = 0; at < names.size(); ++index) {
    bool leadsBack = false;
    const std::string_view name = FolderAt(names, at, leadsBack);
    // The walk never enters a link back up its own path, so nothing below it is read.
    if (leadsBack) continue;
    Queued next{order, base};
    next.folder.append(name).push_back('/');
    for (int shift = 24; shift >= 0; shift -= 8)
      next.order.push_back(static_cast<char>((index >> shift) & 0xff));
    below.push_back(std::move(next));
  }
  return below;
}

bool FolderReads::Queue(std::vector<Queued> folders) {
  bool queued = false;
  for (Queued& next : folders) {
    if (!slots_.try_emplace(next.folder, Slot{State::Queued, next.order}).second) continue;
    queue_.push(std::move(next));
    queued = true;
  }
  return queued;
}

void FolderReads::Work() {
  try {
    const std::unique_ptr<DirectoryEnumerator> enumerator = NewSystemDirectoryEnumerator();
    std::vector<Finished> finished;
    for (std::vector<Queued> next; Exchange(finished, next);) {
      for (Queued& folder : next) {
        Finished& read = finished.emplace_back();
        read.read = ReadWhole(*enumerator, folder.folder, patterns_, &stopping_);
        if (read.read && read.read->current)
          read.below = Below(folder.folder, folder.order, read.read->folders);
        read.queued = std::move(folder);
      }
    }
  } catch (...) {
    // A worker that fails stops; the walk reads for itself whatever it would have read.
  }
}

bool FolderReads::Exchange(std::vector<Finished>& finished, std::vector<Queued>& next) {
  std::unique_lock lock(mutex_);
  bool queued = false;
  for (Finished& read : finished) queued = HandIn(std::move(read)) || queued;
  if (queued) wake_.notify_all();
  finished.clear();
  next.clear();
  // Far enough ahead of the walk, a worker takes several folders at a time: fewer turns
  // at the lock, and none of them is wanted soon.
  const std::size_t take = unwalked_ >= kBatchAhead ? kBatch : 1;
  while (next.size() < take) {
    if (unwalked_ >= kLookAhead) resting_ = true;
    if (!next.empty() && (queue_.empty() || resting_)) return true;
    wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !resting_); });
    if (stopping_) return false;
    Queued folder = std::move(const_cast<Queued&>(queue_.top()));
    queue_.pop();
    const auto slot = slots_.find(folder.folder);
    if (slot->second.state == State::Claimed) {
      slots_.erase(slot);
      continue;
    }
    slot->second.state = State::Reading;
    next.push_back(std::move(folder));
  }
  return true;
}

bool FolderReads::HandIn(Finished finished) {
  const std::string& folder = finished.queued.folder;
  if (awaited_ && *awaited_ == folder) finished_.notify_one();
  const auto slot = slots_.find(folder);
  // A read the walk has given up waiting for, or that can't be told current later, is
  // dropped: the walk reads that folder itself.
  if (!finished.read || !finished.read->current || slot->second.state == State::Claimed) {
    slots_.erase(slot);
    return false;
  }
  const bool queued = Queue(std::move(finished.below));
  slot->second.state = State::Done;
  done_.emplace_back(std::move(finished.queued.folder),
                     Ahead{std::move(finished.queued.order), std::move(*finished.read)});
  ++unwalked_;
  return queued;
}

}  // namespace platform
