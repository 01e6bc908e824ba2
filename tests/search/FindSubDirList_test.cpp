// The walk over real folders: what is recorded, in which order, and where it stops.
#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "SearchFixture.h"

using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

namespace {

using FindSubDirListTest = SearchTest;

TEST_F(FindSubDirListTest, EachFolderComesJustBeforeTheFoldersBelowItInEnumerationOrder) {
  MakeFolders({"A/A1", "B"});
  std::vector<std::string> expected;
  for (const auto& name : FolderOrder(Root)) {
    expected.push_back(Root + name + "/");
    if (name == "A") expected.push_back(Root + "A/A1/");
  }

  EXPECT_EQ(FindSubDirList(Root, List), -1);

  EXPECT_THAT(List, ElementsAreArray(expected));
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(DeferredDirList.empty());
  EXPECT_TRUE(DeferredReady);
}

TEST_F(FindSubDirListTest, StartPathGivesTheSamePathsWithOrWithoutItsSeparator) {
  MakeFolders({"S/A/A1", "S/B"});
  for (const std::string& start : {Root + "S/", Root + "S"}) {
    SCOPED_TRACE(start);
    List.clear();
    FindSubDirList(start, List);
    EXPECT_THAT(List, UnorderedElementsAre(Root + "S/A/", Root + "S/A/A1/", Root + "S/B/"));
  }
}

TEST_F(FindSubDirListTest, LeavesTheListAsItWasWhereThereIsNoFolderToFind) {
  MakeFolders({"empty"});
  close(open((Root + "empty/file.pdf").c_str(), O_CREAT | O_WRONLY, 0644));
  for (const std::string& start : {Root + "empty/", Root + "missing/", Root + "empty/file.pdf"}) {
    SCOPED_TRACE(start);
    List = {"kept/"};
    EXPECT_EQ(FindSubDirList(start, List), -1);
    EXPECT_THAT(List, ElementsAreArray({"kept/"}));
    EXPECT_EQ(StackCount, 0);
  }
}

TEST_F(FindSubDirListTest, NeverRecordsHiddenFoldersNorAnythingBelowThem) {
  MakeFolders({".hidden/inside", "V/.h2/x", "V/w", "V/.dotfile-folder"});
  close(open((Root + "V/.hiddenfile").c_str(), O_CREAT | O_WRONLY, 0644));

  FindSubDirList(Root, List);

  EXPECT_THAT(List, UnorderedElementsAre(Root + "V/", Root + "V/w/"));
}

TEST_F(FindSubDirListTest, RecordsANameThatIsNotUtf8ByteForByte) {
  const std::string name = "bad\xff\xfe\xc3(";
  MakeFolders({name + "/sub"});

  FindSubDirList(Root, List);

  EXPECT_THAT(List, ElementsAreArray({Root + name + "/", Root + name + "/sub/"}));
}

TEST_F(FindSubDirListTest, FollowsALinkToAFolderAndEndsOnALinkLoop) {
  MakeFolders({"a"});
  std::filesystem::create_directory_symlink(".", Root + "a/loop");

  FindSubDirList(Root, List);

  ASSERT_GE(List.size(), 2u);
  std::string expected = Root + "a/";
  for (const auto& path : List) {
    EXPECT_EQ(path, expected);
    expected += "loop/";
  }
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(DeferredDirList.empty());
}

TEST_F(FindSubDirListTest, AFolderRemovedDuringTheWalkAddsNothing) {
  MakeFolders({"A/A1/A2", "B"});
  OnDirFound = [this](void*, const std::string& path, bool&) {
    if (path == Root + "A/") std::filesystem::remove_all(path);
  };

  FindSubDirList(Root, List);

  EXPECT_THAT(List, UnorderedElementsAre(Root + "A/", Root + "B/"));
}

TEST_F(FindSubDirListTest, LetsMessagesThroughAfterRecordingEachFolder) {
  MakeFolders({"A/A1", "B"});
  std::vector<std::string> lastRecorded;
  platform::SetMessagePump([&] { lastRecorded.push_back(List.back()); });

  FindSubDirList(Root, List);

  EXPECT_EQ(lastRecorded, List);
}

}  // namespace
