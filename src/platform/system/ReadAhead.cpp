// A folder's states, each kept in its slot:
//
//   queued --a worker starts on it--> reading --handed in--> read --the walk takes it--> gone
//
// - queued: waiting in the queue, the earliest in the walk's order first. The walk may
//   claim it and read it itself; the worker that comes to it then drops it.
// - reading: a worker is inside the read. The walk, wanting it, waits for it.
// - read: waiting for the walk, which takes it; then the slot goes.
// A worker whose read fails for lack of resources hands the folder back: the slot goes and
// the walk reads the folder itself. A worker that fails any other way hands its folder
// back too, and ends; the others go on.
// Stopping drops the queue and every read handed in from then on; no one waits for a
// worker still inside a read. The workers share this state with the pool, so the last one
// out frees it.
#include "ReadAhead.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <unordered_map>

#include "Processors.h"
#include "WorkerThreads.h"

namespace platform {

namespace {

constexpr int kMostWorkers = 8;
// Reads done and not yet taken, at most: enough to keep the workers busy through a wide
// folder, few enough to hold little memory. Workers that reach it rest until the walk
// has taken half.
constexpr std::size_t kLookAhead = 4096;
constexpr std::size_t kResumeAt = kLookAhead / 2;
std::atomic<bool> readAheadOn = true;

}  // namespace

bool Ancestry::Holds(const std::shared_ptr<const Ancestry>& chain, const FolderId& id) {
  for (const Ancestry* folder = chain.get(); folder; folder = folder->above.get())
    if (folder->id == id) return true;
  return false;
}

class ReadAhead::Shared {
 public:
  Shared(Reader read, Below below) : read_(std::move(read)), below_(std::move(below)) {}

  // A worker's life; `self` keeps the state alive for as long as the worker runs.
  static void Work(const std::shared_ptr<Shared>& self) { self->RunWorker(); }

  void Want(std::vector<WantedFolder> folders) {
    std::lock_guard lock(mutex_);
    if (!stopping_) Queue(std::move(folders));
  }

  std::optional<FolderRead> Take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto found = slots_.find(path);
    if (found == slots_.end()) return std::nullopt;
    Slot& slot = *found->second;
    if (slot.state == State::Queued) slot.state = State::Claimed;
    if (slot.state == State::Claimed) return std::nullopt;
    awaited_ = &path;
    handedIn_.wait(lock, [&] {
      found = slots_.find(path);
      return found == slots_.end() || found->second->state == State::Read;
    });
    awaited_ = nullptr;
    if (found == slots_.end()) return std::nullopt;  // handed back
    FolderRead read = std::move(found->second->read);
    slots_.erase(found);
    assert(readsWaiting_ > 0);
    if (--readsWaiting_ <= kResumeAt && resting_) {
      resting_ = false;
      workToDo_.notify_all();
    }
    return read;
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_ = {};
    workToDo_.notify_all();
  }

  std::size_t ReadsWaiting() {
    std::lock_guard lock(mutex_);
    return readsWaiting_;
  }

 private:
  enum class State { Queued, Reading, Read, Claimed };
  struct Slot {
    explicit Slot(WantedFolder wanted) : folder(std::move(wanted)) {}
    const WantedFolder folder;
    State state = State::Queued;
    FolderRead read;  // once read
  };
  struct Later {
    bool operator()(const Slot* a, const Slot* b) const { return a->folder.order > b->folder.order; }
  };

  void RunWorker() {
    Slot* slot = nullptr;
    std::unique_lock lock(mutex_);
    try {
      while ((slot = Next(lock))) {
        lock.unlock();
        FolderRead read = read_(slot->folder.path);
        std::vector<WantedFolder> below;
        if (!IsResourceError(read.error)) below = below_(slot->folder, read);
        lock.lock();
        if (IsResourceError(read.error))
          HandBack(*slot);
        else
          HandIn(*slot, std::move(read), std::move(below));
        slot = nullptr;
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      if (slot) HandBack(*slot);
    }
  }

  // With the lock held: waits for a folder to read and starts on it. Null once stopping.
  Slot* Next(std::unique_lock<std::mutex>& lock) {
    for (;;) {
      if (stopping_) return nullptr;
      if (readsWaiting_ >= kLookAhead) resting_ = true;
      while (!resting_ && !queue_.empty()) {
        Slot* slot = queue_.top();
        queue_.pop();
        if (slot->state == State::Claimed) {
          Erase(*slot);
          continue;
        }
        assert(slot->state == State::Queued);
        slot->state = State::Reading;
        return slot;
      }
      workToDo_.wait(lock);
    }
  }

  // With the lock held. Once stopping, the read is dropped and the slot left as it is.
  void HandIn(Slot& slot, FolderRead read, std::vector<WantedFolder> below) {
    if (stopping_) return;
    assert(slot.state == State::Reading);
    Queue(std::move(below));
    slot.read = std::move(read);
    slot.state = State::Read;
    ++readsWaiting_;
    if (awaited_ && *awaited_ == slot.folder.path) handedIn_.notify_one();
  }

  // With the lock held: the folder goes back to the walk, which reads it itself.
  void HandBack(Slot& slot) {
    if (stopping_) return;
    assert(slot.state == State::Reading);
    const bool awaited = awaited_ && *awaited_ == slot.folder.path;
    Erase(slot);
    if (awaited) handedIn_.notify_one();
  }

  void Erase(const Slot& slot) { slots_.erase(slots_.find(slot.folder.path)); }

  // With the lock held.
  void Queue(std::vector<WantedFolder> folders) {
    std::size_t queued = 0;
    for (WantedFolder& folder : folders) {
      const auto [at, added] = slots_.try_emplace(folder.path);
      if (!added) continue;
      at->second = std::make_unique<Slot>(std::move(folder));
      queue_.push(at->second.get());
      ++queued;
    }
    if (queued == 1)
      workToDo_.notify_one();
    else if (queued > 1)
      workToDo_.notify_all();
  }

  const Reader read_;
  const Below below_;
  std::mutex mutex_;
  std::condition_variable workToDo_;  // for the workers: something queued, or stop
  std::condition_variable handedIn_;  // for the walk: its folder is handed in or back
  std::priority_queue<Slot*, std::vector<Slot*>, Later> queue_;
  std::unordered_map<std::string, std::unique_ptr<Slot>> slots_;
  std::size_t readsWaiting_ = 0;
  bool resting_ = false;  // far enough ahead of the walk
  bool stopping_ = false;
  const std::string* awaited_ = nullptr;  // the folder the walk waits for
};

ReadAhead::ReadAhead(int workers, Reader read, Below below)
    : shared_(std::make_shared<Shared>(std::move(read), std::move(below))) {
  for (; workers_ < workers; ++workers_) {
    try {
      if (!StartWorkerThread([shared = shared_] { Shared::Work(shared); })) break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
}

ReadAhead::~ReadAhead() { shared_->Stop(); }

void ReadAhead::Want(std::vector<WantedFolder> folders) {
  if (workers_ > 0 && !folders.empty()) shared_->Want(std::move(folders));
}

std::optional<FolderRead> ReadAhead::Take(const std::string& path) {
  if (workers_ == 0) return std::nullopt;
  return shared_->Take(path);
}

std::size_t ReadAhead::ReadsWaiting() const { return shared_->ReadsWaiting(); }

int ReadAheadWorkers() {
  if (!readAheadOn) return 0;
  const int count = UsableProcessors();
  return count <= 1 ? 0 : std::min(count, kMostWorkers);
}

void SwitchReadAhead(bool on) { readAheadOn = on; }

}  // namespace platform
