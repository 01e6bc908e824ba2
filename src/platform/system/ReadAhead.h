// Reads folders on worker threads before the walk asks for them, in the order the walk
// will ask. Each folder is read once: by a worker, whose read the walk then takes, or by
// the walk itself where no worker has started on it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolderRead.h"

namespace platform {

// The folders a walk passes through on its way to a folder, the nearest first.
struct Ancestry {
  FolderId id;
  std::shared_ptr<const Ancestry> above;

  static bool Holds(const std::shared_ptr<const Ancestry>& chain, const FolderId& id);
};

// A folder to read, and its place in the walk.
struct WantedFolder {
  std::string path;   // as the walk will open it
  std::string order;  // the walk asks for folders in the byte order of these
  std::shared_ptr<const Ancestry> above;
  bool throughLink = false;
  int level = 0;  // below the walk's start
};

class ReadAhead {
 public:
  // Both run on the workers, so they own whatever they use. `below` gives the folders to
  // read after a folder just read.
  using Reader = std::function<FolderRead(const std::string& path)>;
  using Below = std::function<std::vector<WantedFolder>(const WantedFolder&, const FolderRead&)>;

  // One folder handed to the workers.
  class Folder;
  using Handle = std::shared_ptr<Folder>;
  // A worker's read, with the folders it queued below.
  struct Done {
    FolderRead read;
    std::vector<Handle> below;
  };

  // Starts as many of the workers as the system gives threads for.
  ReadAhead(int workers, Reader read, Below below);
  // Stops the workers without waiting for them: one still inside a read finishes it
  // alone, and its read is dropped.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  int Workers() const { return workers_; }
  // Queues folders the walk will want.
  std::vector<Handle> Want(std::vector<WantedFolder> folders);
  // A worker's read of the folder, waiting for one under way. Nothing when no worker has
  // started on it, and then none will: the walk reads it itself.
  std::optional<Done> Take(const Handle& folder);
  static const WantedFolder& Wanted(const Handle& folder);
  // Reads done that the walk hasn't taken.
  std::size_t ReadsWaiting() const;

 private:
  class Shared;
  std::shared_ptr<Shared> shared_;
  int workers_ = 0;
};

// How many workers a library build reads ahead with: the processors this process may run
// on, up to 8, and none with one processor or while read-ahead is switched off.
int ReadAheadWorkers();
// Read-ahead is on unless a test or a bench switches it off.
void SwitchReadAhead(bool on);

}  // namespace platform
