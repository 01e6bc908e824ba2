// The folder reads of a build: a folder read once serves the walk and then the listing,
// but only while it is unchanged; every change since sends the reader back to the disk.
// Each test runs without workers and with them reading ahead.
#include "DirectoryEnumerator.h"
#include "FolderFiles.h"
#include "FolderReads.h"
#include "InOutError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace platform {
namespace {

const std::vector<std::string> kDocuments = {"*.pdf", "*.xls"};

// A folder changed a moment ago isn't kept (its times can't tell a change in the same tick
// of the file system's clock); the tests date their folders back instead of waiting.
void Settle(const std::string& path) {
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The subfolders the walk sees when it opens the folder through `enumerator`, sorted.
std::vector<std::string> Subfolders(DirectoryEnumerator& enumerator, const std::string& path) {
  std::vector<std::string> names;
  const auto enumeration = enumerator.Open(path);
  DirectoryEntry entry;
  while (enumeration && enumeration->Next(entry))
    if (entry.IsFolder) names.emplace_back(entry.Name);
  return Sorted(names);
}

std::vector<std::string> ListedFromDisk(const std::string& path) {
  return Sorted(ListMatchingFiles(path, kDocuments));
}

class FolderReadsTest : public testing::TestWithParam<int> {
 protected:
  FolderReadsTest() : reads(kDocuments, GetParam()) {
    folder.File("a.pdf");
    folder.File("b.xls");
    folder.File("notes.txt");
    folder.Folder("sub");
    Settle(folder.Path());
  }

  TempFolder folder;
  FolderReads reads;
};

TEST_P(FolderReadsTest, AFolderTheWalkReadIsListedFromItsReadOnce) {
  EXPECT_EQ(Subfolders(reads, folder.Path()), std::vector<std::string>{"sub"});
  const std::optional<std::vector<std::string>> kept = reads.TakeFiles(folder.Path());
  ASSERT_TRUE(kept);
  EXPECT_EQ(Sorted(*kept), (std::vector<std::string>{"a.pdf", "b.xls"}));
  EXPECT_FALSE(reads.TakeFiles(folder.Path()));  // used up
  EXPECT_EQ(Sorted(ListMatchingFiles(folder.Path(), kDocuments, &reads)),
            (std::vector<std::string>{"a.pdf", "b.xls"}));
}

TEST_P(FolderReadsTest, AListingWithANarrowerMaskGetsOnlyItsNames) {
  Subfolders(reads, folder.Path());
  EXPECT_EQ(ListMatchingFiles(folder.Path(), {"*.PDF"}, &reads), std::vector<std::string>{"a.pdf"});
}

TEST_P(FolderReadsTest, AFolderChangedSinceItsReadIsListedFromDisk) {
  const struct {
    const char* change;
    std::function<void(const std::string&)> make;
    std::vector<std::string> listed;
  } rows[] = {
      {"file added",
       [](const std::string& p) { std::ofstream(p + "c.pdf"); },
       {"a.pdf", "b.xls", "c.pdf"}},
      {"file removed",
       [](const std::string& p) { std::filesystem::remove(p + "a.pdf"); },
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
    Subfolders(reads, fresh.Path());
    row.make(fresh.Path());
    EXPECT_EQ(Sorted(ListMatchingFiles(fresh.Path(), kDocuments, &reads)), row.listed);
  }
}

TEST_P(FolderReadsTest, AFolderReplacedOrRemovedSinceItsReadIsNotListedFromIt) {
  const std::string sub = folder.Path() + "sub/";
  std::ofstream(sub + "old.pdf");
  Settle(sub);
  Subfolders(reads, sub);
  std::filesystem::remove_all(sub);
  std::filesystem::create_directory(sub);  // another folder under the same name
  Settle(sub);
  EXPECT_TRUE(ListMatchingFiles(sub, kDocuments, &reads).empty());

  Subfolders(reads, sub);
  std::filesystem::remove_all(sub);
  try {
    ListMatchingFiles(sub, kDocuments, &reads);
    ADD_FAILURE() << "a removed folder was listed";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
}

TEST_P(FolderReadsTest, AFolderChangedAMomentAgoIsNotKept) {
  folder.File("c.pdf");
  Subfolders(reads, folder.Path());
  EXPECT_FALSE(reads.TakeFiles(folder.Path()));
}

TEST_P(FolderReadsTest, AFolderThatCannotBeReadIsNotOpened) {
  errno = 0;
  EXPECT_FALSE(reads.Open(folder.Path() + "missing/"));
  EXPECT_EQ(errno, ENOENT);
}

// Waits, within a generous bound, until the workers have read ahead `count` folders.
bool ReadAhead(FolderReads& reads, std::size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reads.ReadsWaiting() < count)
    if (std::chrono::steady_clock::now() > until)
      return false;
    else
      std::this_thread::yield();
  return true;
}

// The workers read every folder below the first one ahead; whatever changes after that is
// seen by the walk and the listing all the same.
TEST_P(FolderReadsTest, FoldersReadAheadAreUsedOnlyWhileUnchanged) {
  if (GetParam() == 0) GTEST_SKIP() << "no workers read ahead";
  TempFolder tree;
  const std::vector<std::string> kept = {"same",     "file added", "folder added", "folder removed",
                                         "replaced", "removed",    "emptied"};
  for (const std::string& name : kept) {
    tree.Folder(name + "/inner");
    tree.File(name + "/doc.pdf");
    Settle(tree.Path() + name + "/inner");
    Settle(tree.Path() + name);
  }
  Settle(tree.Path());
  Subfolders(reads, tree.Path());
  ASSERT_TRUE(ReadAhead(reads, 2 * kept.size()));

  const std::string root = tree.Path();
  std::ofstream(root + "file added/new.xls");
  std::filesystem::create_directory(root + "folder added/new");
  std::filesystem::remove(root + "folder removed/inner");
  std::filesystem::rename(root + "replaced", root + ".old");
  std::filesystem::create_directories(root + "replaced/other");
  std::ofstream(root + "replaced/other.pdf");
  std::filesystem::remove_all(root + "removed");
  std::filesystem::remove(root + "emptied/doc.pdf");

  for (const std::string& name : kept) {
    SCOPED_TRACE(name);
    const std::string path = root + name + "/";
    EXPECT_EQ(Subfolders(reads, path), Subfolders(SystemDirectoryEnumerator(), path));
    if (name == "removed") {
      EXPECT_THROW(ListMatchingFiles(path, kDocuments, &reads), EInOutError);
    } else {
      EXPECT_EQ(Sorted(ListMatchingFiles(path, kDocuments, &reads)), ListedFromDisk(path));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, FolderReadsTest, testing::Values(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("none")
                                                  : std::to_string(info.param);
                         });

TEST(ReadAheadWorkers, NoneWhileSwitchedOffAtMostEightOtherwise) {
  setenv("ZDV_READ_AHEAD", "off", 1);
  EXPECT_EQ(ReadAheadWorkers(), 0);
  unsetenv("ZDV_READ_AHEAD");
  cpu_set_t usable;
  ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
  const int processors = CPU_COUNT(&usable);
  EXPECT_EQ(ReadAheadWorkers(), processors <= 1 ? 0 : std::min(processors, 8));
}

}  // namespace
}  // namespace platform
