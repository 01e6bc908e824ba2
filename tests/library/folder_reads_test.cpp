// The folder reads of a library build: one read of each folder serves the walk and then
// the listing; workers read only where the walk goes, fail without harm, and are never
// waited for when the build ends.
#include "FolderReads.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "BuildListing.h"
#include "FolderFiles.h"
#include "InOutError.h"
#include "QelFinddirs.h"
#include "TempFolder.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
const std::vector<std::string> kDocuments = {"*.pdf", "*.xls"};
constexpr WalkLimits kLimits{kLongestWalkedPath, kDeepestWalk};
// Far above anything a working build takes, far below forever.
constexpr auto kGenerous = std::chrono::seconds(20);

// A worker's read, as the store makes it. Workers may outlive a test, and their readers then
// touch nothing of the test's, not even its constants.
FolderRead ReadDocuments(const std::string& path) { return ReadFolder(path, {"*.pdf", "*.xls"}); }

std::vector<std::string> SubfoldersOf(DirectoryEnumerator& enumerator, const std::string& path) {
  std::vector<std::string> names;
  const auto enumeration = enumerator.Open(path);
  DirectoryEntry entry;
  while (enumeration && enumeration->Next(entry))
    if (entry.IsFolder) names.emplace_back(entry.Name);
  return Sorted(names);
}

// Waits, within a generous bound, until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  const auto until = Clock::now() + kGenerous;
  while (!done())
    if (Clock::now() > until)
      return false;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// A chain of `levels` folders named "a" below `root`, with a document in each; the
// recorded path of each level.
std::vector<std::string> MakeChain(const std::string& root, int levels) {
  std::vector<std::string> paths;
  std::string path = root;
  for (int level = 0; level < levels; ++level) {
    paths.push_back(path += "a/");
    std::filesystem::create_directory(path);
    std::ofstream(path + "form.pdf");
  }
  return paths;
}

class FolderReadsTest : public testing::TestWithParam<int> {
 protected:
  FolderReadsTest() : reads(kDocuments, kLimits, GetParam()) {
    folder.File("a.pdf");
    folder.File("b.xls");
    folder.File("notes.txt");
    folder.Folder("sub");
  }

  TempFolder folder;
  FolderReads reads;
};

// What the listing shows is what the walk's read found: a change made after it isn't
// looked for. Listed once, the folder is read from disk the next time.
TEST_P(FolderReadsTest, TheListingTakesTheDocumentsOfTheWalksReadOnce) {
  EXPECT_EQ(SubfoldersOf(reads, folder.Path()), std::vector<std::string>{"sub"});
  folder.File("c.pdf");
  EXPECT_EQ(Sorted(ListMatchingFiles(folder.Path(), kDocuments, &reads)),
            (std::vector<std::string>{"a.pdf", "b.xls"}));
  EXPECT_EQ(Sorted(ListMatchingFiles(folder.Path(), kDocuments, &reads)),
            (std::vector<std::string>{"a.pdf", "b.xls", "c.pdf"}));
}

TEST_P(FolderReadsTest, AListingWithANarrowerMaskGetsOnlyItsNames) {
  SubfoldersOf(reads, folder.Path());
  EXPECT_EQ(ListMatchingFiles(folder.Path(), {"*.PDF"}, &reads), std::vector<std::string>{"a.pdf"});
}

// Sets the open-file limit so that no further file can be opened, for a scope.
class FewDescriptors {
 public:
  FewDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // Descriptors open already stay open; a new one would need a number below the limit,
    // and all of those are standard input, output and error.
    rlimit few = saved_;
    few.rlim_cur = 3;
    setrlimit(RLIMIT_NOFILE, &few);
  }
  ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_;
};

// The walk's read failed: the listing reports it as it would a folder it can't enter, a
// lack of resources included, rather than show the folder as empty.
TEST_P(FolderReadsTest, AFolderTheWalkCouldNotReadIsReportedByTheListing) {
  errno = 0;
  EXPECT_FALSE(reads.Open(folder.Path() + "missing/"));
  EXPECT_EQ(errno, ENOENT);
  try {
    ListMatchingFiles(folder.Path() + "missing/", kDocuments, &reads);
    ADD_FAILURE() << "a missing folder was listed";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }

  {
    FewDescriptors few;
    EXPECT_FALSE(reads.Open(folder.Path() + "sub/"));
  }
  try {
    ListMatchingFiles(folder.Path() + "sub/", kDocuments, &reads);
    ADD_FAILURE() << "a folder read without descriptors was listed";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "Too many open files");
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, FolderReadsTest, testing::Values(0, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("none")
                                                  : std::to_string(info.param);
                         });

// The paths a reader was asked for, from any thread.
struct ReadLog {
  std::mutex mutex;
  std::set<std::string> paths;
  static FolderReads::Reader Reader(std::shared_ptr<ReadLog> log) {
    return [log](const std::string& path) {
      {
        std::lock_guard lock(log->mutex);
        log->paths.insert(path);
      }
      return ReadDocuments(path);
    };
  }
};

// Passes the walk's opens on to the store, noting each.
class OpenLog final : public DirectoryEnumerator {
 public:
  explicit OpenLog(FolderReads& reads) : reads_(reads) {}
  std::unique_ptr<DirectoryEnumeration> Open(const std::string& folder) override {
    opened.insert(folder);
    return reads_.Open(folder);
  }
  std::set<std::string> opened;

 private:
  FolderReads& reads_;
};

// Workers read nothing the walk doesn't: not below a folder whose path is too long, not
// through links that lead back up their own path, nor again below a linked folder the walk
// has walked once.
TEST(ReadAhead, ReadsOnlyWhatTheWalkReads) {
  TempFolder library;
  const std::string longName(120, 'x');
  library.Folder(longName + "/" + longName + "/below/deeper");
  library.Folder("Forms/2024");
  library.File("Forms/2024/Tax.pdf");
  library.Folder("Other");
  library.Link("Forms/up", "..");
  library.Link("Other/forms", "../Forms");
  library.Link("Other/again", "../Forms");
  library.Folder(".hidden/inside");

  auto workers = std::make_shared<ReadLog>();
  std::set<std::string> walked;
  {
    FolderReads reads(kDocuments, kLimits, 4, ReadLog::Reader(workers));
    OpenLog opens(reads);
    SearchThrough search(opens);
    std::vector<std::string> folders;
    FindSubDirList(library.Path(), folders);
    walked = opens.opened;
  }
  std::lock_guard lock(workers->mutex);
  for (const std::string& path : workers->paths) EXPECT_TRUE(walked.contains(path)) << path;
  EXPECT_FALSE(walked.contains(library.Path() + longName + "/" + longName + "/"));
}

// A worker that fails gives its folder back and ends; the walk reads the folder itself,
// the other workers go on, and the build comes out whole.
TEST(ReadAhead, AWorkerThatFailsHandsItsFolderBack) {
  TempFolder library;
  for (int i = 0; i < 40; ++i) MakeChain(library.Folder("chain" + std::to_string(i)), 5);
  const std::vector<std::string> whole = BuildListing(library.Path(), 0);

  auto reads = std::make_shared<std::atomic<int>>(0);
  auto failures = std::make_shared<std::atomic<int>>(0);
  // The walk waits at its first folder until the workers have failed and gone on, so that
  // it doesn't read everything itself before they start.
  const TDirFoundEvent waitForWorkers = [reads](void*, const std::string&, bool&) {
    EXPECT_TRUE(Eventually([&] { return *reads > 4; }));
  };
  const std::vector<std::string> built = BuildListing(
      library.Path(), 4,
      [reads, failures](const std::string& path) {
        // The first two workers to read fail; the other two go on.
        if (reads->fetch_add(1) < 2) {
          ++*failures;
          throw std::runtime_error("worker failed");
        }
        return ReadDocuments(path);
      },
      waitForWorkers);

  EXPECT_EQ(built, whole);
  EXPECT_EQ(*failures, 2);
  EXPECT_GT(*reads, 2) << "no worker read anything after the failures";
}

// A read a worker is held inside, until released.
struct HeldRead {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;

  // Held at most twice the bound, so that a build that waits for it fails, not hangs.
  void Enter() {
    std::unique_lock lock(mutex);
    entered = true;
    changed.notify_all();
    changed.wait_for(lock, 2 * kGenerous, [this] { return released; });
  }
  bool WaitEntered() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kGenerous, [this] { return entered; });
  }
  void Release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

// The build ends while a worker is still inside a read of a folder the walk no longer
// wants: it returns at once, and the worker, once its read is released, ends without
// touching anything of the build's.
TEST(ReadAhead, TheBuildNeverWaitsForAWorkerInsideARead) {
  // Each row sets the search's hooks to end the build once the read is held, and notes when.
  const struct {
    const char* name;
    std::function<void(HeldRead&, Clock::time_point&)> endEarly;
  } rows[] = {
      {"cut short by the walk's cancel flag",
       [](HeldRead& held, Clock::time_point& cut) {
         OnDirFound = [&held, &cut](void*, const std::string&, bool& abort) {
           EXPECT_TRUE(held.WaitEntered());
           cut = Clock::now();
           abort = true;
         };
       }},
      {"ended by an exception out of the search",
       [](HeldRead& held, Clock::time_point& cut) {
         OnFindDone = [&held, &cut](void*) {
           EXPECT_TRUE(held.WaitEntered());
           cut = Clock::now();
           throw std::runtime_error("the build failed");
         };
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder library;
    // The folder 29 levels down is walked only by the drain, after the main walk.
    const std::vector<std::string> chain = MakeChain(library.Path(), 30);
    const std::string heldFolder = chain[28];
    auto held = std::make_shared<HeldRead>();
    Clock::time_point cut;
    {
      FolderReads reads(kDocuments, kLimits, 2, [held, heldFolder](const std::string& path) {
        if (path == heldFolder) held->Enter();
        return ReadDocuments(path);
      });
      SearchThrough search(reads);
      row.endEarly(*held, cut);
      std::vector<std::string> folders;
      try {
        FindSubDirList(library.Path(), folders);
      } catch (const std::runtime_error&) {
      }
    }
    EXPECT_LT(Clock::now() - cut, kGenerous);
    held->Release();
  }
}

// With the look-ahead full, ending the build still doesn't wait for the workers.
TEST(ReadAhead, EndsAtOnceWithTheLookAheadFull) {
  TempFolder library;
  for (int i = 0; i < 100; ++i) MakeChain(library.Folder("deep" + std::to_string(i)), 50);
  Clock::time_point cut;
  {
    FolderReads reads(kDocuments, kLimits, 4);
    SearchThrough search(reads);
    OnDirFound = [&reads, &cut](void*, const std::string&, bool& abort) {
      EXPECT_TRUE(Eventually([&] { return reads.ReadsWaiting() >= 4096; }));
      cut = Clock::now();
      abort = true;
    };
    std::vector<std::string> folders;
    FindSubDirList(library.Path(), folders);
  }
  EXPECT_LT(Clock::now() - cut, kGenerous);
}

// A build cut short just after a wide folder leaves thousands of folders due; the store
// hands them to a thread of its own to let go of, which the sanitizers watch.
TEST(ReadAhead, ABuildCutShortLetsGoOfWhatWasLeft) {
  TempFolder library;
  for (int i = 0; i < 5000; ++i) library.Folder("wide/" + std::to_string(i));
  std::vector<std::string> folders;
  {
    FolderReads reads(kDocuments, kLimits, 4);
    SearchThrough search(reads);
    // Stops at the first of the wide folder's subfolders.
    const std::size_t wide = (library.Path() + "wide/").size();
    OnDirFound = [wide](void*, const std::string& path, bool& abort) {
      abort = path.size() > wide;
    };
    FindSubDirList(library.Path(), folders);
  }
  EXPECT_EQ(folders.size(), 2u);
}

TEST(ReadAheadWorkers, NoneWhileSwitchedOffAtMostEightOtherwise) {
  SwitchReadAhead(false);
  EXPECT_EQ(ReadAheadWorkers(), 0);
  SwitchReadAhead(true);
  cpu_set_t usable;
  ASSERT_EQ(sched_getaffinity(0, sizeof usable, &usable), 0);
  const int processors = CPU_COUNT(&usable);
  EXPECT_EQ(ReadAheadWorkers(), processors <= 1 ? 0 : std::min(processors, 8));
}

}  // namespace
}  // namespace platform
