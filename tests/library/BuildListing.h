// A library build without the window: the walk through the build's folder reads, then the
// listing of every folder it recorded, one line each, sorted: what the tree would be made of.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "FolderFiles.h"
#include "FolderReads.h"
#include "InOutError.h"
#include "QelFinddirs.h"

// The search's state as a build finds it, with the walk reading through `reads`; put back
// on every way out.
class SearchThrough {
 public:
  explicit SearchThrough(platform::DirectoryEnumerator& reads) {
    Reset();
    SearchEnumerator = &reads;
  }
  ~SearchThrough() {
    Reset();
    SearchEnumerator = &platform::SystemDirectoryEnumerator();
  }
  SearchThrough(const SearchThrough&) = delete;
  SearchThrough& operator=(const SearchThrough&) = delete;

 private:
  static void Reset() {
    OnFindStart = nullptr;
    OnFindDone = nullptr;
    OnDirFound = nullptr;
    FindAbort = false;
    StackCount = 0;
    DeferredDirList.clear();
    DeferredReady = true;
  }
};

inline std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Each folder below `root` as "path below root: documents", or with the listing's error.
// The workers read through `reader`; `found` is the search's hook, if any.
inline std::vector<std::string> BuildListing(const std::string& root, int workers,
                                             platform::FolderReads::Reader reader = {},
                                             TDirFoundEvent found = {}) {
  const std::vector<std::string> documents = {"*.pdf", "*.xls"};
  platform::FolderReads reads(documents, {kLongestWalkedPath, kDeepestWalk}, workers,
                              std::move(reader));
  SearchThrough search(reads);
  OnDirFound = std::move(found);
  std::vector<std::string> folders;
  FindSubDirList(root, folders);
  std::vector<std::string> lines;
  for (const std::string& folder : folders) {
    std::string line = folder.substr(root.size()) + ":";
    try {
      for (const std::string& name : Sorted(ListMatchingFiles(folder, documents, &reads)))
        line += " " + name;
    } catch (const platform::EInOutError& error) {
      line += std::string(" error ") + error.what();
    }
    lines.push_back(line);
  }
  return Sorted(lines);
}
