// A folder enumerator over a table in memory, for what real folders can't show:
// a root without ".", an enumeration that fails half-way, a walk from "/".
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DirectoryEnumerator.h"

struct FakeEntry {
  std::string Name;
  bool IsFolder;
};

class FakeEnumerator : public platform::DirectoryEnumerator {
 public:
  // Folder path as the walk opens it -> its entries; a folder not listed can't be opened.
  std::map<std::string, std::vector<FakeEntry>> folders;
  // Opening this folder gives an enumeration that throws when asked for its second entry.
  std::string failing;
  std::vector<std::string> opened;
  int openNow = 0;
  int mostOpen = 0;

  std::unique_ptr<platform::DirectoryEnumeration> Open(const std::string& folder) override {
    const auto found = folders.find(folder);
    if (found == folders.end()) return nullptr;
    opened.push_back(folder);
    return std::make_unique<Enumeration>(*this, found->second, folder == failing);
  }

 private:
  class Enumeration : public platform::DirectoryEnumeration {
   public:
    Enumeration(FakeEnumerator& owner, const std::vector<FakeEntry>& entries, bool fails)
        : owner_(owner), entries_(entries), fails_(fails) {
      owner_.mostOpen = std::max(owner_.mostOpen, ++owner_.openNow);
    }
    ~Enumeration() override { --owner_.openNow; }

    bool Next(platform::DirectoryEntry& entry) override {
      if (fails_ && next_ == 1) throw std::runtime_error("enumeration failed");
      if (next_ == entries_.size()) return false;
      entry.Name = entries_[next_].Name;
      entry.IsFolder = entries_[next_].IsFolder;
      ++next_;
      return true;
    }

   private:
    FakeEnumerator& owner_;
    const std::vector<FakeEntry>& entries_;
    bool fails_;
    size_t next_ = 0;
  };
};
