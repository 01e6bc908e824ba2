// Cases no real folder can show, walked over a fake enumerator.
#include <gmock/gmock.h>

#include "FakeEnumerator.h"
#include "SearchFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SearchFakeTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SearchEnumerator = &Fake;
  }

  FakeEnumerator Fake;
};

TEST_F(SearchFakeTest, AnEmptyStartPathWalksTheRootAndRecordsItsFirstFolderToo) {
  Fake.Folders["/"] = {{"A", true}, {"file", false}, {".", true}, {"..", true}, {"B", true}};
  Fake.Folders["/A/"] = {};
  Fake.Folders["/B/"] = {};

  FindSubDirList("", List);

  EXPECT_THAT(List, ElementsAre("/A/", "/B/"));
  EXPECT_THAT(Fake.Opened, ElementsAre("/", "/A/", "/B/"));
}

TEST_F(SearchFakeTest, AnEnumerationThatThrowsEndsItsFolderAndTheWalkGoesOn) {
  Fake.Folders["/S/"] = {{"A", true}, {"B", true}};
  Fake.Folders["/S/A/"] = {{"X", true}, {"Y", true}};
  Fake.Folders["/S/A/X/"] = {};
  Fake.Folders["/S/A/Y/"] = {};
  Fake.Folders["/S/B/"] = {};
  Fake.Failing = "/S/A/";

  EXPECT_EQ(FindSubDirList("/S/", List), -1);

  EXPECT_THAT(List, ElementsAre("/S/A/", "/S/A/X/", "/S/B/"));
  EXPECT_EQ(Fake.OpenNow, 0);
  EXPECT_EQ(StackCount, 0);
}

TEST_F(SearchFakeTest, KeepsAtMost28EnumerationsOpenWhateverTheDepth) {
  std::string folder = "/c/";
  std::vector<std::string> chain;
  for (int level = 1; level <= 70; ++level) {
    Fake.Folders[folder] = {{"d", true}};
    chain.push_back(folder += "d/");
  }
  Fake.Folders[folder] = {};

  FindSubDirList("/c/", List);

  EXPECT_EQ(List, chain);
  EXPECT_EQ(Fake.MostOpen, 28);
  EXPECT_EQ(Fake.OpenNow, 0);
  EXPECT_THAT(DeferredDirList, IsEmpty());
}

TEST_F(SearchFakeTest, DescendsIntoWhateverTheHookLeftLastInTheList) {
  Fake.Folders["/S/"] = {{"A", true}};
  Fake.Folders["/S/Z/"] = {{"q", true}};
  Fake.Folders["/S/Z/q/"] = {};
  std::string pathAfterGrowing;
  OnDirFound = [&](void*, const std::string& path, bool&) {
    if (path != "/S/A/") return;
    for (int i = 0; i < 100; ++i) List.push_back("/S/Z/");
    pathAfterGrowing = path;
  };

  FindSubDirList("/S/", List);

  EXPECT_EQ(pathAfterGrowing, "/S/A/");
  ASSERT_EQ(List.size(), 102u);
  EXPECT_EQ(List.back(), "/S/Z/q/");
  EXPECT_THAT(Fake.Opened, ElementsAre("/S/", "/S/Z/", "/S/Z/q/"));
}

TEST_F(SearchFakeTest, AHookThatEmptiesTheListEndsTheWalkOfItsFolder) {
  Fake.Folders["/S/"] = {{"A", true}, {"B", true}};
  Fake.Folders["/S/A/"] = {};
  Fake.Folders["/S/B/"] = {};
  OnDirFound = [this](void*, const std::string& path, bool&) {
    if (path == "/S/A/") List.clear();
  };

  FindSubDirList("/S/", List);

  EXPECT_THAT(List, IsEmpty());
  EXPECT_THAT(Fake.Opened, ElementsAre("/S/"));
  EXPECT_EQ(StackCount, 0);
}

}  // namespace
