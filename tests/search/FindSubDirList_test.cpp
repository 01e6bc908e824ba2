// The walk over real folders: what is recorded, in which order, and where it stops.
#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "SearchFixture.h"

using testing::ElementsAreArray;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

using FindSubDirListTest = SearchTest;

TEST_F(FindSubDirListTest, EachFolderComesJustBeforeTheFoldersBelowItInEnumerationOrder) {
  MakeFolders({"A/A1", "B"});
  std::vector<std::string> expected;
  for (const auto& name : FolderOrder(root)) {
    expected.push_back(root + name + "/");
    if (name == "A") expected.push_back(root + "A/A1/");
  }

  EXPECT_EQ(FindSubDirList(root, list), -1);

  EXPECT_THAT(list, ElementsAreArray(expected));
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(DeferredDirList.empty());
  EXPECT_TRUE(DeferredReady);
}

TEST_F(FindSubDirListTest, StartPathGivesTheSamePathsWithOrWithoutItsSeparator) {
  MakeFolders({"S/A/A1", "S/B"});
  for (const std::string& start : {root + "S/", root + "S"}) {
    SCOPED_TRACE(start);
    list.clear();
    FindSubDirList(start, list);
    EXPECT_THAT(list, UnorderedElementsAre(root + "S/A/", root + "S/A/A1/", root + "S/B/"));
  }
}

TEST_F(FindSubDirListTest, LeavesTheListAsItWasWhereThereIsNoFolderToFind) {
  MakeFolders({"empty"});
  close(open((root + "empty/file.pdf").c_str(), O_CREAT | O_WRONLY, 0644));
  for (const std::string& start : {root + "empty/", root + "missing/", root + "empty/file.pdf"}) {
    SCOPED_TRACE(start);
    list = {"kept/"};
    EXPECT_EQ(FindSubDirList(start, list), -1);
    EXPECT_THAT(list, ElementsAreArray({"kept/"}));
    EXPECT_EQ(StackCount, 0);
  }
}

TEST_F(FindSubDirListTest, NeverRecordsHiddenFoldersNorAnythingBelowThem) {
  MakeFolders({".hidden/inside", "V/.h2/x", "V/w", "V/.dotfile-folder"});
  close(open((root + "V/.hiddenfile").c_str(), O_CREAT | O_WRONLY, 0644));

  FindSubDirList(root, list);

  EXPECT_THAT(list, UnorderedElementsAre(root + "V/", root + "V/w/"));
}

TEST_F(FindSubDirListTest, RecordsANameThatIsNotUtf8ByteForByte) {
  const std::string name = "bad\xff\xfe\xc3(";
  MakeFolders({name + "/sub"});

  FindSubDirList(root, list);

  EXPECT_THAT(list, ElementsAreArray({root + name + "/", root + name + "/sub/"}));
}

// A link to a folder elsewhere is walked like a folder; one back to a folder that its own
// path passes through is recorded but not walked, however that folder is reached. Rows
// that link out start inside "in/", so that the walk meets the folder linked to only
// through its link.
TEST_F(FindSubDirListTest, WalksLinksToFoldersButNotLinksBackUpTheirOwnPath) {
  // 30 levels, so that the link at the bottom is met by a drained walk.
  std::string chain;
  std::string chainToStart;
  std::vector<std::string> chainAndLink;
  for (int level = 0; level < 30; ++level) {
    chainAndLink.push_back(chain += "c/");
    chainToStart += "../";
  }
  chainAndLink.push_back(chain + "back/");

  const struct {
    const char* name;
    std::string start;  // below the row's folder
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> links;  // link, target as written
    std::vector<std::string> recorded;                       // below the row's folder
  } rows[] = {
      {"a link to a folder elsewhere is walked",
       "in/",
       {"in/a", "elsewhere/x/y"},
       {{"in/a/to", "../../elsewhere/x"}},
       {"in/a/", "in/a/to/", "in/a/to/y/"}},
      {"a link to the folder holding it", "", {"a"}, {{"a/self", "."}}, {"a/", "a/self/"}},
      {"a link to an ancestor",
       "",
       {"a/b/c"},
       {{"a/b/up", ".."}},
       {"a/", "a/b/", "a/b/c/", "a/b/up/"}},
      {"two links back to the start folder",
       "",
       {"Forms", "sub"},
       {{"sub/anc", ".."}, {"sub/prog", root + "two links back to the start folder"}},
       {"Forms/", "sub/", "sub/anc/", "sub/prog/"}},
      {"a link to the file system's root", "", {"a"}, {{"a/root", "/"}}, {"a/", "a/root/"}},
      {"a link out to a folder whose link leads back",
       "in/",
       {"in/a", "elsewhere"},
       {{"in/a/to", "../../elsewhere"}, {"elsewhere/up", ".."}},
       {"in/a/", "in/a/to/", "in/a/to/up/"}},
      {"a start folder reached through a link",
       "alias/",
       {"real/sub"},
       {{"alias", "real"}, {"real/sub/back", "../../real"}},
       {"alias/sub/", "alias/sub/back/"}},
      {"a link back to the start from a drained walk",
       "",
       {chain},
       {{chain + "back", chainToStart}},
       chainAndLink},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string base = root + row.name + "/";  // each row works in a folder of its name
    for (const auto& folder : row.folders) std::filesystem::create_directories(base + folder);
    for (const auto& [link, target] : row.links)
      std::filesystem::create_directory_symlink(target, base + link);
    std::vector<std::string> expected;
    for (const auto& path : row.recorded) expected.push_back(base + path);
    // A walk that runs away is stopped, so that the row fails instead of filling memory.
    OnDirFound = [this](void*, const std::string&, bool& abort) { abort = list.size() > 200; };
    list.clear();

    FindSubDirList(base + row.start, list);

    EXPECT_THAT(list, UnorderedElementsAreArray(expected));
    EXPECT_EQ(StackCount, 0);
    EXPECT_TRUE(DeferredDirList.empty());
  }
}

// Two links lead to one folder outside the walk: the first that the walk meets is walked,
// the other recorded only.
TEST_F(FindSubDirListTest, AFolderReachedThroughLinksIsWalkedAtItsFirstVisitOnly) {
  MakeFolders({"in", "out/sub"});
  std::filesystem::create_directory_symlink("../out", root + "in/one");
  std::filesystem::create_directory_symlink("../out", root + "in/two");
  const std::vector<std::string> order = FolderOrder(root + "in/");
  ASSERT_EQ(order.size(), 2u);
  list.clear();

  FindSubDirList(root + "in/", list);

  const std::string first = root + "in/" + order[0] + "/";
  EXPECT_THAT(list, ElementsAreArray({first, first + "sub/", root + "in/" + order[1] + "/"}));
}

// Nine folders, each with links to the other eight: every folder is walked at most twice,
// once by its own path and once through a link, however the links run.
TEST_F(FindSubDirListTest, LinksBetweenSiblingsDoNotMultiplyTheWalk) {
  const int folders = 9;
  for (int i = 0; i < folders; ++i) MakeFolders({"f" + std::to_string(i)});
  for (int i = 0; i < folders; ++i) {
    for (int j = 0; j < folders; ++j) {
      if (i == j) continue;
      std::filesystem::create_directory_symlink(
          "../f" + std::to_string(j), root + "f" + std::to_string(i) + "/to" + std::to_string(j));
    }
  }
  OnDirFound = [this](void*, const std::string&, bool& abort) { abort = list.size() > 10000; };

  FindSubDirList(root, list);

  EXPECT_LE(list.size(), static_cast<size_t>(folders + 2 * folders * (folders - 1)));
  for (int i = 0; i < folders; ++i)
    EXPECT_THAT(list, testing::Contains(root + "f" + std::to_string(i) + "/"));
}

// Without read-ahead the walk reads the folder after the hook removed it, and finds
// nothing; a worker may have read it before, and then the walk shows it as it was then,
// but never half of each.
TEST_F(FindSubDirListTest, AFolderRemovedDuringTheWalkShowsItselfBeforeOrAfter) {
  MakeFolders({"A/A1/A2", "B"});
  OnDirFound = [this](void*, const std::string& path, bool&) {
    if (path == root + "A/") std::filesystem::remove_all(path);
  };

  FindSubDirList(root, list);

  const std::vector<std::string> before = {root + "A/", root + "A/A1/", root + "A/A1/A2/",
                                           root + "B/"};
  if (platform::ReadAheadWorkers() == 0) {
    EXPECT_THAT(list, UnorderedElementsAre(root + "A/", root + "B/"));
  } else {
    // A1 read ahead before the removal, or not: A2 is recorded only with A1 above it.
    EXPECT_THAT(list, testing::IsSubsetOf(before));
    EXPECT_THAT(list, testing::IsSupersetOf({root + "A/", root + "B/"}));
    if (std::find(list.begin(), list.end(), root + "A/A1/A2/") != list.end()) {
      EXPECT_THAT(list, testing::Contains(root + "A/A1/"));
    }
  }
}

TEST_F(FindSubDirListTest, LetsMessagesThroughAfterRecordingEachFolder) {
  MakeFolders({"A/A1", "B"});
  std::vector<std::string> lastRecorded;
  platform::SetMessagePump([&] { lastRecorded.push_back(list.back()); });

  FindSubDirList(root, list);

  EXPECT_EQ(lastRecorded, list);
}

}  // namespace
