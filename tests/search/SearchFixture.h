// What the search tests share: a fixture that puts the search's module state back to its
// start values, captures the diagnostics, and makes folders in a temporary folder. The walk
// reads through a library build's folder reads, as the library build's walk does, with
// workers reading ahead unless the test program was started with read-ahead off.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DirectoryEnumerator.h"
#include "FolderReads.h"
#include "LoggingClient.h"
#include "MessagePump.h"
#include "QelFinddirs.h"
#include "TempFolder.h"

struct SentMessage {
  int MsgType;
  std::string Text;
};

class SearchTest : public testing::Test {
 protected:
  void SetUp() override {
    StackCount = 0;
    DeferredDirList.clear();
    DeferredReady = true;
    OnFindStart = nullptr;
    OnFindDone = nullptr;
    OnDirFound = nullptr;
    FindAbort = false;
    reads_ = std::make_unique<platform::FolderReads>(
        std::vector<std::string>{"*"}, platform::WalkLimits{kLongestWalkedPath, kDeepestWalk},
        platform::ReadAheadWorkers());
    SearchEnumerator = reads_.get();
    platform::CodeSite.Enabled = true;
    savedTransport_ = platform::CodeSite.SetTransport([this](int type, const std::string& text) {
      sent.push_back({type, text});
      return true;
    });
    savedPump_ = platform::SetMessagePump(nullptr);
    root = folder_.Path();
  }

  void TearDown() override {
    platform::CodeSite.SetTransport(std::move(savedTransport_));
    platform::SetMessagePump(std::move(savedPump_));
    SearchEnumerator = &platform::SystemDirectoryEnumerator();
  }

  // Makes each folder (relative to root, "/"-separated) with the folders above it.
  void MakeFolders(const std::vector<std::string>& folders) {
    for (const auto& folder : folders) std::filesystem::create_directories(root + folder);
  }

  // A chain of `levels` folders named "a" below `start`; returns the recorded path of each.
  std::vector<std::string> MakeChain(const std::string& start, int levels) {
    std::vector<std::string> paths;
    std::string path = start;
    for (int level = 0; level < levels; ++level) paths.push_back(path += "a/");
    std::filesystem::create_directories(path);
    return paths;
  }

  // The names of the folders in `folder` in the order the system yields them, since the
  // walk follows that order and file systems differ in it.
  static std::vector<std::string> FolderOrder(const std::string& folder) {
    std::vector<std::string> names;
    const auto enumeration = platform::SystemDirectoryEnumerator().Open(folder);
    platform::DirectoryEntry entry;
    while (enumeration && enumeration->Next(entry))
      if (entry.IsFolder) names.emplace_back(entry.Name);
    return names;
  }

  std::string root;  // the temporary folder the test works in, ending in "/"
  std::vector<std::string> list;
  std::vector<SentMessage> sent;

 private:
  TempFolder folder_;
  std::unique_ptr<platform::FolderReads> reads_;  // gone before the folder is
  platform::LogTransport savedTransport_;
  platform::MessagePump savedPump_;
};
