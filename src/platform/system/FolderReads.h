// The folder reads of one library build. The walk opens each folder through it and gets
// the folder's subfolders; the listing then takes the documents of that same read. Each
// folder is read once, whole, and closed before the walk goes down into it: by the walk
// itself, or before by the workers of a ReadAhead, in the order the walk will want it.
// The build holds the store for its length.
//
// The walk's rules on where it goes are kept here, so that the workers follow them too:
// - a folder whose path is longer than the walk's limit is recorded, but never read;
// - a folder that is one of the folders on its own path (the same device and inode,
//   however it is reached) is read for its documents, but not walked;
// - so is a folder reached through a link that the walk has already walked once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DirectoryEnumerator.h"
#include "FolderRead.h"
#include "ReadAhead.h"

namespace platform {

// What the listing keeps of a folder's files: the names that match the patterns, put in
// the listing's order, where one is given, by whoever reads the folder.
struct FileListing {
  using Order = std::function<void(std::vector<std::string>& names)>;
  FileListing(std::vector<std::string> patterns, Order order = {})
      : patterns(std::move(patterns)), order(std::move(order)) {}
  std::vector<std::string> patterns;
  Order order;  // called on the workers too
};

// The walk's own limits, which the store is told so that it reads nothing beyond them.
struct WalkLimits {
  std::size_t longestPath;  // longer paths are recorded, never walked
  int levelsPerDrain;       // folders this many levels further down are walked later
};

class FolderReads final : public DirectoryEnumerator {
 public:
  using Reader = std::function<FolderRead(const std::string& folder)>;

  // The workers read ahead through `aheadReader`, which tests hold or make fail; without
  // one they read as the walk does.
  FolderReads(FileListing listing, WalkLimits limits, int workers, Reader aheadReader = {});
  ~FolderReads() override;
  FolderReads(const FolderReads&) = delete;
  FolderReads& operator=(const FolderReads&) = delete;

  // For the walk: the folder's subfolders, in the order the file system gives them; none
  // for a folder that isn't walked. Null, with errno telling why, when it can't be read.
  std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) override;

  // For the listing, once: the documents that the walk's read of the folder found, in the
  // listing's order, or the error that kept it from reading the folder. Nothing when the
  // walk didn't read it.
  std::optional<FolderRead> TakeListing(const std::string& folder);

  const std::vector<std::string>& Patterns() const { return listing_.patterns; }
  bool ListsInOrder() const { return static_cast<bool>(listing_.order); }
  // Reads the workers have done that the walk hasn't taken.
  std::size_t ReadsWaiting() const { return ahead_ ? ahead_->ReadsWaiting() : 0; }

 private:
  struct IdHash {
    std::size_t operator()(const FolderId& id) const {
      return std::hash<std::uint64_t>()(id.inode * 31 + id.device);
    }
  };

  // A folder handed to the walk and not opened yet: where it stands in the walk, and its
  // handle with the workers where they have it queued.
  struct Due {
    WantedFolder own;         // where no worker has it
    ReadAhead::Handle ahead;  // which knows the place too
    const WantedFolder& Place() const { return ahead ? ReadAhead::Wanted(ahead) : own; }
  };

  // Where the folder stands: known from its parent's read, or else from its path; its
  // path goes along, to be kept for the listing.
  Due TakeDue(std::string& path, const std::string& folder);
  // Hands the walk's subfolders on as due, and the workers those they should read.
  void MakeDue(const WantedFolder& folder, const FolderRead& read,
               std::optional<ReadAhead::Done> done);
  bool Walks(const WantedFolder& folder, const std::optional<FolderId>& id) const;
  // After the walk's own read failed for lack of resources.
  FolderRead ReadWithoutWorkers(const std::string& folder);

  // What the store holds for the walk and the listing, as one, to be let go of at once.
  struct Leftovers {
    std::unordered_map<std::string, Due> due;
    std::unordered_set<FolderId, IdHash> walked;
    std::unordered_map<std::string, FolderRead> listings;
  };

  const FileListing listing_;
  const WalkLimits limits_;
  std::unordered_map<std::string, Due> due_;
  std::unordered_set<FolderId, IdHash> walked_;
  std::unordered_map<std::string, FolderRead> listings_;  // read, not listed yet
  std::unique_ptr<ReadAhead> ahead_;                      // null without workers
};

}  // namespace platform
