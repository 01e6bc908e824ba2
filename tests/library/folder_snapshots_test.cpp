// A folder that a walk read whole is listed from what the walk saw, but only while it is
// unchanged: every change since sends the listing back to the disk.
#include "DirectoryEnumerator.h"
#include "FolderFiles.h"
#include "FolderSnapshots.h"
#include "InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

namespace platform {
namespace {

// A folder changed a moment ago isn't kept (its times can't tell a change in the same tick
// of the file system's clock); the tests date their folders back instead of waiting.
void Settle(const std::string& path) {
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// Reads the folder to its end, as the walk does; returns how many entries it yielded.
int ReadWhole(const std::string& path) {
  int count = 0;
  const auto enumeration = SystemDirectoryEnumerator().Open(path);
  DirectoryEntry entry;
  while (enumeration && enumeration->Next(entry)) ++count;
  return count;
}

std::vector<std::string> ListedSorted(const std::string& path) {
  std::vector<std::string> names = ListMatchingFiles(path, {"*"});
  std::sort(names.begin(), names.end());
  return names;
}

class KeptFolderReads : public testing::Test {
 protected:
  KeptFolderReads() {
    folder.File("a.pdf");
    folder.File("b.xls");
    folder.Folder("sub");
    Settle(folder.Path());
  }

  TempFolder folder;
  FolderSnapshots::Lister lister;  // as a file list does while it lives
};

TEST_F(KeptFolderReads, AFolderReadWholeIsKeptForItsListingOnce) {
  ASSERT_EQ(ReadWhole(folder.Path()), 3);
  const std::optional<std::string> kept = KeptFolders().Take(folder.Path());
  ASSERT_TRUE(kept);
  EXPECT_TRUE(*kept == std::string("a.pdf\0b.xls\0", 12) ||
              *kept == std::string("b.xls\0a.pdf\0", 12));
  EXPECT_FALSE(KeptFolders().Take(folder.Path()));  // used up

  // A listing that reads the folder itself keeps nothing for later.
  EXPECT_EQ(ListedSorted(folder.Path()), (std::vector<std::string>{"a.pdf", "b.xls"}));
  EXPECT_FALSE(KeptFolders().Take(folder.Path()));
}

TEST_F(KeptFolderReads, AFolderChangedSinceItsReadIsListedFromDisk) {
  const struct {
    const char* change;
    std::function<void(const std::string&)> make;
    std::vector<std::string> listed;
  } rows[] = {
      {"file added", [](const std::string& p) { std::ofstream(p + "c.pdf"); },
       {"a.pdf", "b.xls", "c.pdf"}},
      {"file removed", [](const std::string& p) { std::filesystem::remove(p + "a.pdf"); },
       {"b.xls"}},
      {"file renamed",
       [](const std::string& p) { std::filesystem::rename(p + "a.pdf", p + "z.pdf"); },
       {"b.xls", "z.pdf"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.change);
    TempFolder fresh;
    fresh.File("a.pdf");
    fresh.File("b.xls");
    Settle(fresh.Path());
    ReadWhole(fresh.Path());
    row.make(fresh.Path());
    EXPECT_EQ(ListedSorted(fresh.Path()), row.listed);
  }
}

TEST_F(KeptFolderReads, AFolderReplacedOrRemovedSinceItsReadIsNotListedFromWhatWasKept) {
  const std::string sub = folder.Path() + "sub/";
  std::ofstream(sub + "old.pdf");
  Settle(sub);
  ReadWhole(sub);
  std::filesystem::remove_all(sub);
  std::filesystem::create_directory(sub);  // another folder under the same name
  Settle(sub);
  EXPECT_TRUE(ListMatchingFiles(sub, {"*"}).empty());

  ReadWhole(sub);
  std::filesystem::remove_all(sub);
  try {
    ListMatchingFiles(sub, {"*"});
    ADD_FAILURE() << "a removed folder was listed";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
}

TEST_F(KeptFolderReads, AFolderChangedAMomentAgoIsNotKept) {
  folder.File("c.pdf");
  ASSERT_EQ(ReadWhole(folder.Path()), 4);
  EXPECT_FALSE(KeptFolders().Take(folder.Path()));
}

TEST(KeptFolderReadsWithoutLister, NothingIsKeptWhileNoFileListWillList) {
  TempFolder folder;
  folder.File("a.pdf");
  Settle(folder.Path());
  ReadWhole(folder.Path());
  EXPECT_FALSE(KeptFolders().Take(folder.Path()));
}

}  // namespace
}  // namespace platform
