// The start, folder-found and done hooks, the cancel flag, and exceptions from hooks.
#include <gmock/gmock.h>

#include <stdexcept>

#include "SearchFixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using SearchHooksTest = SearchTest;

// A, A/A1 and B give three recorded folders. The expected events are built from list itself, so
// the check holds whatever order the system yields folders in; a non-null sender would show up as
// a "?" entry.
TEST_F(SearchHooksTest, CallsEachHookWithANullSenderThenUnassignsThemAll) {
  MakeFolders({"A/A1", "B"});
  std::vector<std::string> events;
  OnFindStart = [&](void* sender) { events.push_back(sender ? "start?" : "start"); };
  OnDirFound = [&](void* sender, const std::string& path, bool& abort) {
    // The hook's abort reference is the module's FindAbort itself, so a hook that sets it reaches
    // the walk's own flag.
    EXPECT_EQ(&abort, &FindAbort);
    events.push_back((sender ? "found? " : "found ") + path);
  };
  OnFindDone = [&](void* sender) { events.push_back(sender ? "done?" : "done"); };

  FindSubDirList(root, list);
  std::vector<std::string> expected = {"start"};
  for (const auto& path : list) expected.push_back("found " + path);
  expected.push_back("done");
  EXPECT_THAT(events, ElementsAreArray(expected));
  EXPECT_EQ(list.size(), 3u);

  // One search unassigns every hook, so the second search below calls none of them.
  EXPECT_FALSE(OnFindStart);
  EXPECT_FALSE(OnDirFound);
  EXPECT_FALSE(OnFindDone);
  events.clear();
  FindSubDirList(root, list);
  EXPECT_THAT(events, IsEmpty());
}

// Setting abort on the first folder found leaves only that folder recorded, the one the system
// yields first at root. The done hook still runs, and FindAbort stays set afterwards.
TEST_F(SearchHooksTest, AbortOnTheFirstFolderStopsTheSearchButStillCallsDone) {
  MakeFolders({"A/A1", "B/B1"});
  bool done = false;
  OnDirFound = [](void*, const std::string&, bool& abort) { abort = true; };
  OnFindDone = [&](void*) { done = true; };

  FindSubDirList(root, list);

  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], root + FolderOrder(root).front() + "/");
  EXPECT_TRUE(done);
  EXPECT_TRUE(FindAbort);
}

struct AbortRow {
  const char* name;
  bool withStartHook;
  size_t recorded;
};

void PrintTo(const AbortRow& row, std::ostream* out) { *out << row.name; }

class FindAbortTest : public SearchTest, public testing::WithParamInterface<AbortRow> {};

// FindAbort starts set. Without a start hook nothing is recorded and the flag stays set. A start
// hook already sees the flag cleared, and all three folders are recorded.
TEST_P(FindAbortTest, ASetFlagIsClearedOnlyByAStartHook) {
  MakeFolders({"A/A1", "B"});
  FindAbort = true;
  bool flagAtStart = true;
  if (GetParam().withStartHook) OnFindStart = [&](void*) { flagAtStart = FindAbort; };

  FindSubDirList(root, list);

  EXPECT_EQ(list.size(), GetParam().recorded);
  EXPECT_EQ(FindAbort, !GetParam().withStartHook);
  if (GetParam().withStartHook) {
    EXPECT_FALSE(flagAtStart);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, FindAbortTest,
                         testing::Values(AbortRow{"withoutStartHook", false, 0},
                                         AbortRow{"withStartHook", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A's children and everything below them throw. Expected: each root folder in system order, and
// after A only its first child, which is recorded before its hook throws. The rest of A is
// skipped, later root folders such as B are still walked, and the call returns -1 instead of
// throwing.
TEST_F(SearchHooksTest, AnExceptionFromDirFoundEndsTheWalkOfTheFolderHoldingTheFoundOne) {
  MakeFolders({"A/X/z", "A/Y/z", "B"});
  OnDirFound = [this](void*, const std::string& path, bool&) {
    if (path.starts_with(root + "A/") && path != root + "A/") throw std::runtime_error("found");
  };
  std::vector<std::string> expected;
  for (const auto& name : FolderOrder(root)) {
    expected.push_back(root + name + "/");
    if (name == "A") expected.push_back(root + "A/" + FolderOrder(root + "A/").front() + "/");
  }

  EXPECT_EQ(FindSubDirList(root, list), -1);

  EXPECT_THAT(list, ElementsAreArray(expected));
  // The depth count is unwound despite the exception.
  EXPECT_EQ(StackCount, 0);
}

// The exception escapes before any folder is recorded, and the done hook stays assigned.
TEST_F(SearchHooksTest, AnExceptionFromTheStartHookReachesTheCallerBeforeAnythingChanges) {
  MakeFolders({"A"});
  OnFindStart = [](void*) { throw std::runtime_error("start"); };
  OnFindDone = [](void*) {};

  EXPECT_THROW(FindSubDirList(root, list), std::runtime_error);

  EXPECT_THAT(list, IsEmpty());
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(OnFindDone);
}

// In a 30-level chain the main walk records 28 levels and sets chain[27] aside, since its children
// lie past the nesting bound. A throwing done hook leaves that entry undrained, DeferredReady set
// and both hooks assigned.
TEST_F(SearchHooksTest, AnExceptionFromTheDoneHookLeavesTheHooksAndSkipsTheDrain) {
  const auto chain = MakeChain(root, 30);
  OnFindDone = [](void*) { throw std::runtime_error("done"); };
  OnDirFound = [](void*, const std::string&, bool&) {};

  EXPECT_THROW(FindSubDirList(root, list), std::runtime_error);

  EXPECT_THAT(list, ElementsAreArray(chain.begin(), chain.begin() + 28));
  EXPECT_THAT(DeferredDirList, ElementsAre(chain[27]));
  EXPECT_TRUE(DeferredReady);
  EXPECT_TRUE(OnFindDone);
  EXPECT_TRUE(OnDirFound);
  EXPECT_EQ(StackCount, 0);
}

// The second start comes from the drain of chain[27], and its exception leaves the entry in place
// with DeferredReady cleared. A later search from a/ then sets chain[27] + "a/", 28 levels down,
// aside next to it, draining neither.
TEST_F(SearchHooksTest, AnExceptionFromAHookInADrainedWalkStopsEveryLaterDrain) {
  const auto chain = MakeChain(root, 30);
  int starts = 0;
  OnFindStart = [&](void*) {
    if (++starts == 2) throw std::runtime_error("drained start");
  };

  EXPECT_THROW(FindSubDirList(root, list), std::runtime_error);
  EXPECT_THAT(DeferredDirList, ElementsAre(chain[27]));
  EXPECT_FALSE(DeferredReady);

  OnFindStart = nullptr;
  FindSubDirList(root + "a/", list);
  EXPECT_THAT(DeferredDirList, ElementsAre(chain[27], chain[27] + "a/"));
  EXPECT_EQ(StackCount, 0);
}

}  // namespace
