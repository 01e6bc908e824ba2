// The walk's bounds: nesting above 28 and paths above 250 bytes are set aside and drained.
#include <gmock/gmock.h>

#include "SearchFixture.h"

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using SearchLimitsTest = SearchTest;

// Makes a folder below root whose path, without its separator, is `length` bytes long.
std::string FolderOfLength(const std::string& root, size_t length) {
  // Grows the path by a "/" and a name of up to 100 bytes until it reaches length, starting from
  // root without its trailing separator.
  std::string path = root.substr(0, root.size() - 1);
  while (path.size() < length) {
    size_t part = std::min<size_t>(100, length - path.size() - 1);
    // Example: with 19 bytes so far and a length of 121, a part of 100 would leave 1 byte, room
    // only for a "/" with an empty name. So the part becomes 99 (path 119), and a final "/p" makes
    // 121.
    if (length - path.size() - 1 - part == 1) --part;  // no room left for a one-byte name
    path += "/" + std::string(part, 'p');
  }
  std::filesystem::create_directories(path);
  return path;
}

// The main walk records chain[0..27], 28 folders by the time the done hook runs, with 28 dir-found
// calls. The drain afterwards adds the last two without calling the hook. The logging client gets
// ten type-0 messages, for stack counts 20 to 29, all during the main walk.
TEST_F(SearchLimitsTest, DrainsAThirtyLevelChainAfterTheMainWalk) {
  const auto chain = MakeChain(root, 30);
  bool mainWalkDone = false;
  size_t recordedAtDone = 0;
  int found = 0;
  std::vector<bool> sentDuringMainWalk;
  // Replaces the fixture's transport so that it also notes whether the main walk had ended.
  platform::CodeSite.SetTransport([&](int type, const std::string& text) {
    sent.push_back({type, text});
    sentDuringMainWalk.push_back(!mainWalkDone);
    return true;
  });
  OnDirFound = [&](void*, const std::string&, bool&) { ++found; };
  OnFindDone = [&](void*) {
    mainWalkDone = true;
    recordedAtDone = list.size();
  };

  FindSubDirList(root, list);

  EXPECT_THAT(list, ElementsAreArray(chain));
  EXPECT_EQ(recordedAtDone, 28u);
  EXPECT_EQ(found, 28);
  ASSERT_EQ(sent.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(sent[i].MsgType, 0);
    EXPECT_EQ(sent[i].Text, "FindSubDirList StackCount:  = " + std::to_string(20 + i));
  }
  EXPECT_THAT(sentDuringMainWalk, testing::Each(true));
  EXPECT_THAT(DeferredDirList, IsEmpty());
  EXPECT_EQ(StackCount, 0);
  EXPECT_TRUE(DeferredReady);
}

// A transport that returns false is tried once, and then the client is disabled; the folders
// recorded stay the same.
TEST_F(SearchLimitsTest, RecordsTheSameFoldersWhenTheLoggingClientCannotSend) {
  const auto chain = MakeChain(root, 30);
  int attempts = 0;
  platform::CodeSite.SetTransport([&](int, const std::string&) {
    ++attempts;
    return false;
  });

  FindSubDirList(root, list);

  EXPECT_THAT(list, ElementsAreArray(chain));
  EXPECT_EQ(attempts, 1);
  EXPECT_FALSE(platform::CodeSite.Enabled);
}

// length counts the optional trailing separator; walked says whether the start folder is walked
// rather than set aside.
struct StartLength {
  const char* name;
  size_t length;
  bool withSeparator;
  bool walked;
};

void PrintTo(const StartLength& row, std::ostream* out) { *out << row.name; }

class StartPathLengthTest : public SearchTest, public testing::WithParamInterface<StartLength> {};

// The bound applies to the start path as given, separator included. At 250 bytes the single child
// x is recorded. At 251 the start hook runs, then the whole path goes to DeferredDirList with no
// walk and no done hook. Both cases return -1.
TEST_P(StartPathLengthTest, WalksUpTo250BytesAndSetsLongerStartPathsAside) {
  const StartLength row = GetParam();
  // With a separator, the folder is one byte shorter, so the start path is exactly length.
  const std::string folder = FolderOfLength(root, row.withSeparator ? row.length - 1 : row.length);
  std::filesystem::create_directory(folder + "/x");
  const std::string start = row.withSeparator ? folder + "/" : folder;
  ASSERT_EQ(start.size(), row.length);
  int starts = 0;
  int dones = 0;
  OnFindStart = [&](void*) { ++starts; };
  OnFindDone = [&](void*) { ++dones; };

  EXPECT_EQ(FindSubDirList(start, list), -1);

  EXPECT_EQ(starts, 1);
  EXPECT_EQ(StackCount, 0);
  if (row.walked) {
    EXPECT_THAT(list, ElementsAreArray({folder + "/x/"}));
    EXPECT_EQ(dones, 1);
    EXPECT_THAT(DeferredDirList, IsEmpty());
  } else {
    EXPECT_THAT(list, IsEmpty());
    EXPECT_EQ(dones, 0);
    EXPECT_THAT(DeferredDirList, ElementsAreArray({start}));
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, StartPathLengthTest,
                         testing::Values(StartLength{"bare250", 250, false, true},
                                         StartLength{"separator250", 250, true, true},
                                         StartLength{"bare251", 251, false, false},
                                         StartLength{"separator251", 251, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parent is 241 bytes with its separator and deep is 262, over 250. Deep is recorded but not
// walked, so below is missing, and nothing is set aside.
TEST_F(SearchLimitsTest, RecordsAFolderWithATooLongPathButNothingBelowIt) {
  const std::string parent = FolderOfLength(root, 240) + "/";
  const std::string deep = parent + std::string(20, 'c') + "/";
  std::filesystem::create_directories(deep + "below");

  FindSubDirList(parent, list);

  EXPECT_THAT(list, ElementsAreArray({deep}));
  EXPECT_THAT(DeferredDirList, IsEmpty());
  EXPECT_TRUE(DeferredReady);
  EXPECT_EQ(StackCount, 0);
}

// The 260-byte start path is set aside. The next search, of a folder with no subfolders, drains it
// without recording its child x.
TEST_F(SearchLimitsTest, ALaterSearchDrainsAnEarlierTooLongStartPathWithoutWalkingIt) {
  const std::string tooLong = FolderOfLength(root, 260);
  std::filesystem::create_directory(tooLong + "/x");
  MakeFolders({"short"});
  FindSubDirList(tooLong, list);
  ASSERT_THAT(DeferredDirList, ElementsAreArray({tooLong}));

  FindSubDirList(root + "short/", list);

  EXPECT_THAT(list, IsEmpty());
  EXPECT_THAT(DeferredDirList, IsEmpty());
  EXPECT_TRUE(DeferredReady);
}

}  // namespace
