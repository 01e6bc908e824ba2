// Cases no real folder can show, walked over a fake enumerator.
#include <gmock/gmock.h>

#include "FakeEnumerator.h"
#include "SearchFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SearchFakeTest : public SearchTest {
 protected:
  // The base setup runs first, then the global enumerator is pointed at the fake, so every walk in
  // these tests reads the table instead of the disk.
  void SetUp() override {
    SearchTest::SetUp();
    SearchEnumerator = &fake;
  }

  FakeEnumerator fake;
};

TEST_F(SearchFakeTest, AnEmptyStartPathWalksTheRootAndRecordsItsFirstFolderToo) {
  // The root lists ".", "..", a file and two folders. Only A and B may be recorded or opened, and
  // the empty start path opens "/".
  fake.folders["/"] = {{"A", true}, {"file", false}, {".", true}, {"..", true}, {"B", true}};
  fake.folders["/A/"] = {};
  fake.folders["/B/"] = {};

  FindSubDirList("", list);

  EXPECT_THAT(list, ElementsAre("/A/", "/B/"));
  EXPECT_THAT(fake.opened, ElementsAre("/", "/A/", "/B/"));
}

TEST_F(SearchFakeTest, AnEnumerationThatThrowsEndsItsFolderAndTheWalkGoesOn) {
  fake.folders["/S/"] = {{"A", true}, {"B", true}};
  fake.folders["/S/A/"] = {{"X", true}, {"Y", true}};
  fake.folders["/S/A/X/"] = {};
  fake.folders["/S/A/Y/"] = {};
  fake.folders["/S/B/"] = {};
  // The second Next on /S/A/ throws, so X is recorded and Y never is. The walk then goes on to B,
  // returns -1, and leaves no enumeration open.
  fake.failing = "/S/A/";

  EXPECT_EQ(FindSubDirList("/S/", list), -1);

  EXPECT_THAT(list, ElementsAre("/S/A/", "/S/A/X/", "/S/B/"));
  EXPECT_EQ(fake.openNow, 0);
  EXPECT_EQ(StackCount, 0);
}

TEST_F(SearchFakeTest, KeepsAtMost28EnumerationsOpenWhateverTheDepth) {
  std::string folder = "/c/";
  std::vector<std::string> chain;
  // Builds a 70-level chain in which each folder holds only "d". The list must match the chain in
  // order, with no more than 28 enumerations open at once and nothing left deferred at the end.
  for (int level = 1; level <= 70; ++level) {
    fake.folders[folder] = {{"d", true}};
    chain.push_back(folder += "d/");
  }
  fake.folders[folder] = {};

  FindSubDirList("/c/", list);

  EXPECT_EQ(list, chain);
  EXPECT_EQ(fake.mostOpen, 28);
  EXPECT_EQ(fake.openNow, 0);
  EXPECT_THAT(DeferredDirList, IsEmpty());
}

TEST_F(SearchFakeTest, DescendsIntoWhateverTheHookLeftLastInTheList) {
  fake.folders["/S/"] = {{"A", true}};
  fake.folders["/S/Z/"] = {{"q", true}};
  fake.folders["/S/Z/q/"] = {};
  std::string pathAfterGrowing;
  OnDirFound = [&](void*, const std::string& path, bool&) {
    if (path != "/S/A/") return;
    // Appends 100 copies of "/S/Z/" once A is recorded. The walk then descends into the list's
    // last entry rather than into /S/A/, so the list ends at 1 + 100 + 1 = 102 entries.
    for (int i = 0; i < 100; ++i) list.push_back("/S/Z/");
    pathAfterGrowing = path;
  };

  FindSubDirList("/S/", list);

  EXPECT_EQ(pathAfterGrowing, "/S/A/");
  ASSERT_EQ(list.size(), 102u);
  EXPECT_EQ(list.back(), "/S/Z/q/");
  EXPECT_THAT(fake.opened, ElementsAre("/S/", "/S/Z/", "/S/Z/q/"));
}

TEST_F(SearchFakeTest, AHookThatEmptiesTheListEndsTheWalkOfItsFolder) {
  fake.folders["/S/"] = {{"A", true}, {"B", true}};
  fake.folders["/S/A/"] = {};
  fake.folders["/S/B/"] = {};
  OnDirFound = [this](void*, const std::string& path, bool&) {
    // Clearing the list when A is recorded ends the walk of /S/. B is never recorded, and /S/A/ is
    // never opened.
    if (path == "/S/A/") list.clear();
  };

  FindSubDirList("/S/", list);

  EXPECT_THAT(list, IsEmpty());
  EXPECT_THAT(fake.opened, ElementsAre("/S/"));
  EXPECT_EQ(StackCount, 0);
}

}  // namespace
