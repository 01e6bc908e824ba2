// Times FindSubDirList against `find DIR -type d` on a synthetic tree, hot cache, and the
// cost of the message-pump seam with no pump installed.
// Usage: search_bench [folders=20000] [rounds=7]
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "MessagePump.h"
#include "QelFinddirs.h"

namespace {

using Clock = std::chrono::steady_clock;

// Four chains of 40 levels give 160 folders, all of them deeper than the random folders, which
// reach kMaxRandomDepth at most.
constexpr int kChainCount = 4;
constexpr int kChainDepth = 40;
constexpr int kFilesPerFolder = 10;
constexpr int kMaxRandomDepth = 8;

// depth counts levels below the root, which has depth 0.
struct Folder {
  std::string path;
  int depth;
};

// Any mkdir failure ends the program, an existing path included; each folder gets kFilesPerFolder
// empty files, even numbers ".pdf" and odd ones ".xls".
void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  for (int i = 0; i < kFilesPerFolder; ++i) {
    const std::string file = path + "/form" + std::to_string(i) + (i % 2 ? ".xls" : ".pdf");
    close(open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
  }
}

// Folders under random parents of mixed depth, plus a few chains deeper than the walk's
// nesting limit; returns how many folders it made.
size_t MakeTree(const std::string& root, size_t folderCount) {
  // A fixed seed builds the same tree for the same folder count on every run.
  std::mt19937 random(20240601);
  std::vector<Folder> folders = {{root, 0}};
  for (int chain = 0; chain < kChainCount; ++chain) {
    std::string path = root + "/chain" + std::to_string(chain);
    // The path grows by "/c" after each level: level 1 is "chain0", level 2 "chain0/c", level 40
    // ends in 39 of them.
    for (int level = 1; level <= kChainDepth; ++level, path += "/c") {
      MakeFolder(path);
      folders.push_back({path, level});
    }
  }
  // The vector holds the root too, hence the minus one; the 160 chain folders count toward
  // folderCount, so a count below 160 still makes 160.
  while (folders.size() - 1 < folderCount) {
    const Folder& parent = folders[random() % folders.size()];
    // Chain levels 8 to 40 are never picked as parents, so random folders stop at depth 8; names
    // use the running size and so never repeat.
    if (parent.depth >= kMaxRandomDepth) continue;
    const Folder child{parent.path + "/d" + std::to_string(folders.size()), parent.depth + 1};
    MakeFolder(child.path);
    folders.push_back(child);
  }
  // TimeSearch demands exactly this many folders from FindSubDirList.
  return folders.size() - 1;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Takes the element at size / 2: the 4th of 7 values, the upper middle one for an even count.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double TimeFind(const std::string& root) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // find's listing goes to /dev/null, so printing it is not part of the time.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string dir = root;
  char find[] = "find", type[] = "-type", d[] = "d";
  char* argv[] = {find, dir.data(), type, d, nullptr};
  const auto start = Clock::now();
  pid_t child;
  if (posix_spawnp(&child, "find", &actions, nullptr, argv, environ) != 0) {
    std::perror("find");
    std::exit(1);
  }
  int status;
  // The time covers spawning, the walk and the wait; find's exit status is not looked at.
  waitpid(child, &status, 0);
  const auto elapsed = Clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return Seconds(elapsed);
}

double TimeSearch(const std::string& root, size_t expected) {
  std::vector<std::string> list;
  const auto start = Clock::now();
  FindSubDirList(root + "/", list);
  const auto elapsed = Clock::now() - start;
  // A wrong count ends the bench, so a time is only reported for a complete listing.
  if (list.size() != expected) {
    std::fprintf(stderr, "search found %zu folders, expected %zu\n", list.size(), expected);
    std::exit(1);
  }
  return Seconds(elapsed);
}

double NanosecondsPerPumpCall() {
  constexpr int kCalls = 50'000'000;
  const auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i) platform::ProcessMessages();
  // Seconds scaled to nanoseconds over 50,000,000 calls: 0.1 s total reads as 2 ns per call.
  return Seconds(Clock::now() - start) * 1e9 / kCalls;
}

// With FTW_DEPTH a folder's contents come before the folder, so remove() meets each folder already
// empty; FTW_PHYS keeps symbolic links from being followed.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument reads as 0.
  const size_t folderCount = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;

  char pattern[] = "/tmp/zdv-search-bench-XXXXXX";
  // mkdtemp fills in the X's in place, so pattern then holds the new folder's path.
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string root = pattern;
  std::printf("making %zu folders with %d files each in %s ...\n", folderCount, kFilesPerFolder,
              root.c_str());
  const size_t made = MakeTree(root, folderCount);

  // One untimed pass of each warms the caches.
  TimeSearch(root, made);
  TimeFind(root);
  std::vector<double> search, find;
  // The two alternate each round so that other load on the machine falls on both.
  for (int round = 0; round < rounds; ++round) {
    search.push_back(TimeSearch(root, made));
    find.push_back(TimeFind(root));
  }
  const double searchMedian = Median(search), findMedian = Median(find);
  std::printf("folders: %zu, rounds: %d\n", made, rounds);
  std::printf("FindSubDirList median: %.3f s\n", searchMedian);
  std::printf("find -type d median:   %.3f s\n", findMedian);
  // Above 1 means FindSubDirList took longer than find.
  std::printf("ratio: %.2f\n", searchMedian / findMedian);
  std::printf("ProcessMessages without a pump: %.2f ns per call\n", NanosecondsPerPumpCall());

  nftw(root.c_str(), RemoveEntry, 64, FTW_DEPTH | FTW_PHYS);
  return 0;
}
