// A folder handed to the workers goes through these states:
//
//   queued --a worker starts on it--> reading --the read is in--> read --the walk takes it
//     |                                  |
//     +--the walk claims it--> claimed   +--the worker fails--> handed back
//
// - queued: waiting in the queue, the earliest in the walk's order first, or in a worker's
//   batch not yet started. The walk may claim it and read it itself; a worker that comes
//   to it then passes over it.
// - reading: a worker is inside the read. The walk, wanting it, waits for it.
// - read: the read and the folders queued below it wait for the walk.
// - handed back: the worker's read failed; the walk reads the folder itself. A failure for
//   lack of resources hands back that one folder; any other failure also ends the worker,
//   whose batch stays queued for the walk to claim, while the other workers go on.
// Stopping takes no more reads; no one waits for a worker that is still reading, and what
// it reads is dropped. The workers share the queue and the folders with the pool, so
// whoever is last lets them go: after a build cut short that is a worker, not the walk.
#include "ReadAhead.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <queue>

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
// With many folders queued, a worker takes several at a time, the earliest first: fewer
// turns at the lock, which the workers share.
constexpr std::size_t kMostInBatch = 16;

std::atomic<bool> readAheadOn = true;

enum class State { Queued, Reading, Read, Claimed, HandedBack };

}  // namespace

bool Ancestry::Holds(const std::shared_ptr<const Ancestry>& chain, const FolderId& id) {
  for (const Ancestry* folder = chain.get(); folder; folder = folder->above.get())
    if (folder->id == id) return true;
  return false;
}

// The first eight bytes of an order, as a number that compares as they do.
std::uint64_t OrderHead(const std::string& order) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i)
    head = head << 8 | (i < order.size() ? static_cast<unsigned char>(order[i]) : 0);
  return head;
}

class ReadAhead::Folder {
 public:
  explicit Folder(WantedFolder wanted) : wanted(std::move(wanted)) {}

  const WantedFolder wanted;
  const std::uint64_t head = OrderHead(wanted.order);
  std::atomic<State> state = State::Queued;
  Done done;  // set before the state turns to read
};

class ReadAhead::Shared {
 public:
  Shared(Reader read, Below below) : read_(std::move(read)), below_(std::move(below)) {}

  // A worker's life; `self` keeps the shared state alive for as long as the worker runs.
  static void Work(const std::shared_ptr<Shared>& self) { self->RunWorker(); }

  std::vector<Handle> Want(std::vector<WantedFolder> folders) {
    std::vector<Handle> handles;
    handles.reserve(folders.size());
    for (WantedFolder& folder : folders)
      handles.push_back(std::make_shared<Folder>(std::move(folder)));
    Queue(handles);
    return handles;
  }

  std::optional<Done> Take(Folder& folder) {
    State state = State::Queued;
    // Not started: the walk reads it itself, and the worker that comes to it passes over it.
    if (folder.state.compare_exchange_strong(state, State::Claimed)) return std::nullopt;
    if (state == State::Reading) {
      std::unique_lock lock(mutex_);
      awaited_ = &folder;
      handedIn_.wait(lock, [&] { return (state = folder.state) != State::Reading; });
      awaited_ = nullptr;
      assert(state == State::Read || state == State::HandedBack);
    }
    if (state != State::Read) return std::nullopt;
    Done done = std::move(folder.done);
    folder.state = State::Claimed;  // taken
    assert(readsWaiting_ > 0);
    if (readsWaiting_.fetch_sub(1) - 1 <= kResumeAt && resting_) {
      std::lock_guard lock(mutex_);
      resting_ = false;
      workToDo_.notify_all();
    }
    return done;
  }

  // What is still queued goes with the shared state, which the last worker out lets go of.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    workToDo_.notify_all();
  }

  std::size_t ReadsWaiting() const { return readsWaiting_; }

  void Started(int workers) {
    std::lock_guard lock(mutex_);
    workers_ = std::max(workers, 1);
  }

 private:
  // A queued folder with the head of its order beside it, so that the queue's comparisons
  // mostly stay within the queue.
  struct Queued {
    std::uint64_t head;
    Handle folder;
  };
  struct Later {
    bool operator()(const Queued& a, const Queued& b) const {
      if (a.head != b.head) return a.head > b.head;
      return a.folder->wanted.order > b.folder->wanted.order;
    }
  };

  void RunWorker() {
    std::vector<Handle> batch;
    std::vector<Handle> below;
    try {
      while (NextBatch(batch, below)) {
        below.clear();
        for (const Handle& folder : batch) {
          State queued = State::Queued;
          if (!folder->state.compare_exchange_strong(queued, State::Reading)) continue;
          ReadOne(*folder, below);
        }
      }
    } catch (...) {
      // The read under way is handed back; the rest of the batch is still queued, for
      // the walk to claim, and what was read keeps the folders queued below it.
      for (const Handle& folder : batch)
        if (folder->state == State::Reading) HandOver(*folder, State::HandedBack);
      try {
        Queue(below);
      } catch (...) {
        // The walk reads them itself when it gets there.
      }
    }
  }

  void ReadOne(Folder& folder, std::vector<Handle>& queued) {
    FolderRead read = read_(folder.wanted.path);
    if (IsResourceError(read.error)) {
      HandOver(folder, State::HandedBack);
      return;
    }
    std::vector<Handle> below;
    for (WantedFolder& next : below_(folder.wanted, read))
      below.push_back(std::make_shared<Folder>(std::move(next)));
    queued.insert(queued.end(), below.begin(), below.end());
    folder.done = {std::move(read), std::move(below)};
    ++readsWaiting_;
    HandOver(folder, State::Read);
  }

  // The walk may be waiting for just this folder.
  void HandOver(Folder& folder, State state) {
    // Only the worker inside the read moves a folder on from reading.
    assert(folder.state == State::Reading);
    folder.state = state;
    if (awaited_ == &folder) {
      std::lock_guard lock(mutex_);
      handedIn_.notify_one();
    }
  }

  // Queues what the last batch found below its folders, waits for folders to read and
  // takes them. False once stopping.
  bool NextBatch(std::vector<Handle>& batch, const std::vector<Handle>& below) {
    std::unique_lock lock(mutex_);
    Push(below);
    batch.clear();
    for (;;) {
      if (stopping_) return false;
      if (readsWaiting_ >= kLookAhead) resting_ = true;
      if (!resting_) {
        // A share of what is queued, so that every worker gets some.
        const std::size_t take =
            std::clamp<std::size_t>(queue_.size() / (2 * workers_), 1, kMostInBatch);
        while (batch.size() < take && !queue_.empty()) {
          if (queue_.top().folder->state == State::Queued) batch.push_back(queue_.top().folder);
          queue_.pop();
        }
        if (!batch.empty()) return true;
      }
      ++idle_;
      workToDo_.wait(lock);
      --idle_;
    }
  }

  void Queue(const std::vector<Handle>& folders) {
    std::lock_guard lock(mutex_);
    Push(folders);
  }

  // With the lock held; wakes as many idle workers as there are new folders.
  void Push(const std::vector<Handle>& folders) {
    if (stopping_) return;
    for (const Handle& folder : folders) queue_.push({folder->head, folder});
    if (folders.size() >= static_cast<std::size_t>(idle_))
      workToDo_.notify_all();
    else
      for (std::size_t i = 0; i < folders.size(); ++i) workToDo_.notify_one();
  }

  const Reader read_;
  const Below below_;
  std::mutex mutex_;
  std::condition_variable workToDo_;  // for the workers: something queued, or stop
  std::condition_variable handedIn_;  // for the walk: the folder it waits for
  std::priority_queue<Queued, std::vector<Queued>, Later> queue_;
  std::size_t workers_ = 1;  // those started
  int idle_ = 0;             // workers waiting for work
  bool stopping_ = false;
  std::atomic<bool> resting_ = false;  // far enough ahead of the walk
  std::atomic<std::size_t> readsWaiting_ = 0;
  std::atomic<const Folder*> awaited_ = nullptr;  // the folder the walk waits for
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
  shared_->Started(workers_);
}

ReadAhead::~ReadAhead() { shared_->Stop(); }

std::vector<ReadAhead::Handle> ReadAhead::Want(std::vector<WantedFolder> folders) {
  return shared_->Want(std::move(folders));
}

std::optional<ReadAhead::Done> ReadAhead::Take(const Handle& folder) {
  if (!folder) return std::nullopt;
  return shared_->Take(*folder);
}

const WantedFolder& ReadAhead::Wanted(const Handle& folder) { return folder->wanted; }

std::size_t ReadAhead::ReadsWaiting() const { return shared_->ReadsWaiting(); }

int ReadAheadWorkers() {
  if (!readAheadOn) return 0;
  const int count = UsableProcessors();
  return count <= 1 ? 0 : std::min(count, kMostWorkers);
}

void SwitchReadAhead(bool on) { readAheadOn = on; }

}  // namespace platform
