// The folder reads of one library build. The walk asks for each folder's subfolders and
// the file list then for its documents; worker threads read the folders below the ones
// read so far ahead of the walk, in the order the walk will want them. A read is used only
// while its folder is provably unchanged since (by its stamp, checked on the asking thread);
// otherwise the folder is read again. The build holds the store for its length: the
// workers stop and every read goes when it ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "DirectoryEnumerator.h"

namespace platform {

// How many threads read ahead: the processors this process may run on, up to 8, and none
// with one processor or while ZDV_READ_AHEAD is "off".
int ReadAheadWorkers();

class FolderReads final : public DirectoryEnumerator {
 public:
  // Of each folder's plain files only the names that match the patterns (the listing's
  // mask) are kept. With no workers, only what the walk reads itself is kept.
  FolderReads(std::vector<std::string> patterns, int workers);
  ~FolderReads() override;
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  // For the walk, on the user-interface thread: the folder's subfolders, in the order the
  // file system gives them (its files are kept for TakeFiles instead). Null, with errno
  // telling why, when the folder can't be read.
  std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) override;

  // For the listing, on the same thread: the kept names of the folder's matching files, in
  // the order the file system gave them, if the folder is unchanged since; used up either way.
  std::optional<std::vector<std::string>> TakeFiles(const std::string& folder);

  const std::vector<std::string>& Patterns() const { return patterns_; }

  // How many folders the workers have read that the walk hasn't taken yet.
  std::size_t ReadsWaiting();

  // One folder's entries as read; names each followed by a NUL.
  struct Read {
    FolderStamp stamp;
    bool current = false;  // its stamp will tell a later change
    std::string folders;   // each name after a mark: a link back up its own path or not
    std::string files;
  };

 private:
  enum class State { Queued, Reading, Done, Claimed };
  // A folder to read ahead. Its order is the indexes of the subfolders that lead to it,
  // four bytes each, highest first, so that comparing orders as bytes is the walk's order.
  struct Queued {
    std::string order;
    std::string folder;
    bool operator<(const Queued& other) const { return order > other.order; }
  };
  struct Slot {
    State state = State::Queued;
    std::string order;
  };
  // A read done ahead, with its folder's order.
  struct Ahead {
    std::string order;
    Read read;
  };
  using Done = std::vector<std::pair<std::string, Ahead>>;

  class Keeping;

  // The read of a folder done ahead, waiting a moment for one under way; sets `order` to
  // the folder's order where it is known.
  std::optional<Read> TakeAhead(const std::string& folder, std::string& order);
  // Moves the reads done so far to ready_; the slots go under the mutex, the rest outside.
  Done TakeDone();
  void MakeReady(Done done);
  void Keep(const FolderStamp& stamp, std::string files);
  // The subfolders of a folder just read, to read ahead.
  static std::vector<Queued> Below(const std::string& folder, const std::string& order,
                                   const std::string& names);
  // Whether any of them was new; with the mutex held.
  bool Queue(std::vector<Queued> folders);
  // The walk's view of a read; its files are kept for the listing.
  std::unique_ptr<DirectoryEnumeration> Walk(Read read);
  // A worker's read, to hand in.
  struct Finished {
    Queued queued;
    std::optional<Read> read;
    std::vector<Queued> below;
  };
  void Work();
  // Hands in what a worker finished and gives it the next folders to read, under one
  // lock; false once the workers stop.
  bool Exchange(std::vector<Finished>& finished, std::vector<Queued>& next);
  // Whether it queued any new folder; with the mutex held.
  bool HandIn(Finished finished);

  const std::vector<std::string> patterns_;
  // The user-interface thread's alone.
  // Kept for the listing, found by what the listing's stat tells anyway: device and inode.
  struct Kept {
    FolderStamp stamp;
    std::string files;
  };
  struct SameFolder {
    std::size_t operator()(const FolderStamp& stamp) const {
      return std::hash<std::uint64_t>()(stamp.inode * 31 + stamp.device);
    }
    bool operator()(const FolderStamp& a, const FolderStamp& b) const {
      return a.inode == b.inode && a.device == b.device;
    }
  };
  std::unordered_map<FolderStamp, Kept, SameFolder, SameFolder> files_;
  std::unordered_map<std::string, Ahead> ready_;  // read ahead, not walked yet

  // Shared with the workers, under the mutex.
  std::mutex mutex_;
  std::condition_variable wake_;                 // for the workers: more to read, or stop
  std::condition_variable finished_;             // for the walk: the read it waits for is done
  std::priority_queue<Queued> queue_;            // the folder the walk will want first on top
  std::unordered_map<std::string, Slot> slots_;  // folders queued, being read or done
  Done done_;                                    // reads the walk hasn't collected
  const std::string* awaited_ = nullptr;         // the folder the walk waits for
  std::atomic<std::size_t> unwalked_ = 0;        // reads done that the walk hasn't taken
  std::atomic<bool> resting_ = false;            // the workers are far enough ahead
  std::atomic<bool> stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
