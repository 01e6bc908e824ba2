// The window's whole library build on a synthetic library, against find(1) on the same
// tree. The program copies itself into the library and runs the copy, so the window's
// program folder is the library, as it is for the real viewer.
// Usage: library_build_bench [FOLDERS FILES_PER_FOLDER]   (half of the files are documents)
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

constexpr int FoldersPerGroup = 1000;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Folders in groups of a thousand, two levels below the library; empty files named like
// "Form 0007.pdf", every other one a document.
void MakeLibrary(const std::string& root, int folders, int filesPerFolder) {
  const int rootFd = open(root.c_str(), O_DIRECTORY);
  for (int f = 0; f < folders; ++f) {
    const std::string group = "Group " + std::to_string(f / FoldersPerGroup);
    if (f % FoldersPerGroup == 0) mkdirat(rootFd, group.c_str(), 0755);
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

// Runs the program and waits; its standard output goes to /dev/null when quiet.
double Run(const std::vector<std::string>& arguments, bool quiet) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    waitpid(child, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
  return SecondsSince(start);
}

// In the copy inside the library: build once, report time and memory.
int BuildHere(int argc, char** argv) {
  QApplication application(argc, argv);
  TfrmViewerMain window;
  window.Created();
  const long peakBefore = PeakKilobytes();
  const size_t heapBefore = mallinfo2().uordblks;
  QElapsedTimer timer;
  timer.start();
  window.show();
  const qint64 buildMs = timer.elapsed();
  long documents = 0;
  const platform::TreeNode* root = window.LibList->Items().Item(0);
  for (int i = 0; i < root->Count(); ++i) documents += root->Item(i)->Count();
  const double heapPerDocument = double(mallinfo2().uordblks - heapBefore) / double(documents);
  std::printf("  build: %ld document nodes in %d folder nodes, %lld ms; peak RSS %ld MB (+%ld MB);"
              " %.0f heap bytes per document node\n",
              documents, root->Count(), static_cast<long long>(buildMs), PeakKilobytes() / 1024,
              (PeakKilobytes() - peakBefore) / 1024, heapPerDocument);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--build-here") return BuildHere(argc, argv);
  const int folders = argc > 2 ? std::atoi(argv[1]) : 20000;
  const int filesPerFolder = argc > 2 ? std::atoi(argv[2]) : 10;

  char pattern[] = "/tmp/zdv-bench-XXXXXX";
  const std::string library = mkdtemp(pattern);
  auto start = std::chrono::steady_clock::now();
  MakeLibrary(library, folders, filesPerFolder);
  // Written out before anything is timed, so that neither side competes with the kernel
  // flushing a hundred thousand new files.
  sync();
  const std::string copy = library + "/Zembra_Dokvane_Viewer";
  std::filesystem::copy_file("/proc/self/exe", copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  std::printf("%d folders x %d files made in %.1f s\n", folders, filesPerFolder, SecondsSince(start));

  const std::vector<std::string> find{"find",  library, "-type", "f", "(", "-iname", "*.pdf",
                                      "-o",    "-iname", "*.xls", ")"};
  Run(find, true);  // the first pass warms the caches for both
  const double findSeconds = Run(find, true);
  std::printf("  find: %.0f ms\n", findSeconds * 1000);
  std::fflush(stdout);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const double wholeSeconds = Run({copy, "--build-here"}, false);
  std::printf("  whole run of the copy (start, build, end): %.0f ms\n", wholeSeconds * 1000);
  std::filesystem::remove_all(library);
  return 0;
}
