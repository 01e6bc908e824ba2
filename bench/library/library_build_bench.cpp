// The window's whole library build on a synthetic library, hot and cold, against find(1),
// bfs(1) and fd(1) asked the same question on the same tree, with folders read ahead and
// without. The program copies itself into the library and runs the copy, so the window's
// program folder is the library, as it is for the real viewer.
// Usage: library_build_bench [FOLDERS FILES_PER_FOLDER]   (half of the files are documents)
// Without arguments it measures 20,000 x 10 and then 100,000 x 10.
#include "ReadAhead.h"
#include "UZembraDokvane.h"

#include <QApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int kFoldersPerGroup = 1000;
constexpr int kHotRounds = 5;
constexpr int kColdRounds = 3;

// Folders in groups of a thousand, two levels below the library; empty files named like
// "Form 7.pdf", every other one a document.
void MakeLibrary(const std::string& root, int folders, int filesPerFolder) {
  const int rootFd = open(root.c_str(), O_DIRECTORY);
  for (int f = 0; f < folders; ++f) {
    const std::string group = "Group " + std::to_string(f / kFoldersPerGroup);
    if (f % kFoldersPerGroup == 0) mkdirat(rootFd, group.c_str(), 0755);
    const std::string folder = group + "/Folder " + std::to_string(f);
    mkdirat(rootFd, folder.c_str(), 0755);
    const int folderFd = openat(rootFd, folder.c_str(), O_DIRECTORY);
    for (int i = 0; i < filesPerFolder; ++i) {
      const char* type = i % 2 == 0 ? (i % 4 == 0 ? ".pdf" : ".XLS") : ".txt";
      const std::string name = "Form " + std::to_string(i) + type;
      close(openat(folderFd, name.c_str(), O_CREAT | O_WRONLY, 0644));
    }
    close(folderFd);
  }
  close(rootFd);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// The page cache can be dropped only by root, and not in every container.
bool DropCaches() {
  sync();
  std::ofstream control("/proc/sys/vm/drop_caches");
  control << "3" << std::endl;
  return control.good();
}

struct Contender {
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // added to ours
};

struct Outcome {
  double seconds = 0;
  long peakKilobytes = 0;
};

// Runs a contender to its end; its standard output goes to `output`.
Outcome Run(const Contender& contender, const std::string& output) {
  std::vector<char*> argv;
  for (const std::string& argument : contender.argv)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> variables(contender.environment);
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    outcome.peakKilobytes = usage.ru_maxrss;
  }
  outcome.seconds = SecondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  return outcome;
}

struct Runs {
  std::vector<double> seconds;
  long peakKilobytes = 0;
  std::string report;  // what the last run of the viewer said of its build

  double Median() const {
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
};

std::string FirstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Every contender once per round, in turn, so that the machine's other load falls on all.
std::vector<Runs> Measure(const std::vector<Contender>& contenders, int rounds, bool cold,
                          const std::string& output) {
  std::vector<Runs> runs(contenders.size());
  if (!cold)
    for (const Contender& contender : contenders) Run(contender, output);  // warms the caches
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < contenders.size(); ++i) {
      if (cold) DropCaches();
      const Outcome outcome = Run(contenders[i], output);
      runs[i].seconds.push_back(outcome.seconds);
      runs[i].peakKilobytes = std::max(runs[i].peakKilobytes, outcome.peakKilobytes);
      if (const std::string line = FirstLine(output); line.starts_with("build "))
        runs[i].report = line;
    }
  }
  return runs;
}

void Print(const char* title, const std::vector<Contender>& contenders,
           const std::vector<Runs>& runs) {
  std::printf("  %s, whole runs, median [min-max] of %zu:\n", title, runs[0].seconds.size());
  auto median = [&](const std::string& name) {
    for (size_t i = 0; i < contenders.size(); ++i)
      if (contenders[i].name == name) return runs[i].Median();
    return 0.0;
  };
  for (size_t i = 0; i < contenders.size(); ++i) {
    const auto [least, most] = std::minmax_element(runs[i].seconds.begin(), runs[i].seconds.end());
    std::printf("    %-34s %6.0f ms [%.0f-%.0f]  peak RSS %4ld MB", contenders[i].name.c_str(),
                runs[i].Median() * 1000, *least * 1000, *most * 1000, runs[i].peakKilobytes / 1024);
    for (const char* other : {"bfs", "fdfind"})
      if (median(other) > 0) std::printf("  %.2fx %s", runs[i].Median() / median(other), other);
    std::printf("\n");
    if (!runs[i].report.empty()) std::printf("      %s\n", runs[i].report.c_str());
  }
}

// In the copy inside the library: build once, report time and memory on one line.
// "--read-ahead=off" after "--build-here" builds without workers.
int BuildHere(int argc, char** argv) {
  if (argc > 2 && std::string(argv[2]) == "--read-ahead=off") platform::SwitchReadAhead(false);
  QApplication application(argc, argv);
  TfrmViewerMain window;
  window.Created();
  const size_t heapBefore = mallinfo2().uordblks;
  QElapsedTimer timer;
  timer.start();
  window.show();
  const qint64 buildMs = timer.elapsed();
  long documents = 0;
  const platform::TreeNode* root = window.LibList->Items().Item(0);
  for (int i = 0; i < root->Count(); ++i) documents += root->Item(i)->Count();
  const double heapPerDocument = double(mallinfo2().uordblks - heapBefore) / double(documents);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "build %lld ms: %ld document nodes in %d folder nodes, %.0f heap bytes per "
      "document node, peak RSS %ld MB\n",
      static_cast<long long>(buildMs), documents, root->Count(), heapPerDocument,
      usage.ru_maxrss / 1024);
  return 0;
}

void Bench(int folders, int filesPerFolder) {
  char pattern[] = "/tmp/zdv-bench-XXXXXX";
  const std::string library = mkdtemp(pattern);
  const auto start = std::chrono::steady_clock::now();
  MakeLibrary(library, folders, filesPerFolder);
  // Written out before anything is timed, so that no run competes with the kernel
  // flushing a hundred thousand new files.
  sync();
  const std::string copy = library + "/Zembra_Dokvane_Viewer";
  std::filesystem::copy_file("/proc/self/exe", copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  std::printf("%d folders x %d files made in %.1f s\n", folders, filesPerFolder,
              SecondsSince(start));

  const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
  std::vector<Contender> contenders = {
      {"viewer, read-ahead on", {copy, "--build-here"}, offscreen},
      {"viewer, read-ahead off", {copy, "--build-here", "--read-ahead=off"}, offscreen},
  };
  if (OnPath("taskset")) {
    contenders.push_back(
        {"viewer on one CPU", {"taskset", "-c", "0", copy, "--build-here"}, offscreen});
    contenders.push_back({"viewer on one CPU, read-ahead off",
                          {"taskset", "-c", "0", copy, "--build-here", "--read-ahead=off"},
                          offscreen});
  }
  // The same question: the non-hidden .pdf and .xls files, letter case ignored.
  const std::vector<std::string> findQuestion{"(",      "-name", ".*", "-prune", ")",     "-o",
                                              "-type",  "f",     "(",  "-iname", "*.pdf", "-o",
                                              "-iname", "*.xls", ")",  "-print"};
  for (const char* finder : {"find", "bfs"}) {
    if (!OnPath(finder)) continue;
    Contender contender{finder, {finder, library}, {}};
    contender.argv.insert(contender.argv.end(), findQuestion.begin(), findQuestion.end());
    contenders.push_back(contender);
  }
  if (OnPath("fdfind"))
    contenders.push_back(
        {"fdfind",
         {"fdfind", "--no-ignore", "-t", "f", "-e", "pdf", "-e", "xls", ".", library},
         {}});

  const std::string output = library + ".out";
  Print("hot cache", contenders, Measure(contenders, kHotRounds, false, output));
  std::fflush(stdout);
  if (DropCaches()) {
    std::vector<Contender> cold;
    for (const Contender& contender : contenders)
      if (contender.argv[0] != "taskset") cold.push_back(contender);
    Print("cold cache (page cache dropped before each run)", cold,
          Measure(cold, kColdRounds, true, output));
  } else {
    std::printf(
        "  cold cache: not measured, the page cache can't be dropped here "
        "(it takes root, and a container may forbid it)\n");
  }
  std::fflush(stdout);
  std::filesystem::remove(output);
  std::filesystem::remove_all(library);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--build-here") return BuildHere(argc, argv);
  std::vector<std::pair<int, int>> shapes{{20000, 10}, {100000, 10}};
  if (argc > 2) shapes = {{std::atoi(argv[1]), std::atoi(argv[2])}};
  for (const auto& [folders, filesPerFolder] : shapes) Bench(folders, filesPerFolder);
  return 0;
}
