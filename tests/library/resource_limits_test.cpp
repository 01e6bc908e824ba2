// A library build under resource limits that a build without read-ahead fits in: few open
// files, or little address space. No folder is lost, and read-ahead never makes the
// build fail; it runs in a process of its own under the limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

// The sanitizers' runtimes open files of their own, and reserve more address space than
// any limit a build fits in.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Probe {
  std::vector<std::string> lines;
  long peakKilobytes = 0;
  int status = -1;
};

// Runs the probe on `folder` with one resource limited, or none when `resource` is -1.
Probe RunProbe(const std::string& folder, const char* readAhead, int resource, rlim_t limit) {
  TempFolder scratch;
  const std::string output = scratch.Path() + "out";
  Probe probe;
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen(output.c_str(), "w", stdout)) _exit(3);
    // The probe starts with standard input, output and error alone, whatever runs the test.
    close_range(3, ~0U, 0);
    const rlimit limited{limit, limit};
    if (resource >= 0 && setrlimit(resource, &limited) != 0) _exit(4);
    execl(BUILD_PROBE, BUILD_PROBE, folder.c_str(), readAhead, nullptr);
    _exit(5);
  }
  waitpid(child, &probe.status, 0);
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("peak "))
      probe.peakKilobytes = std::stol(line.substr(5));
    else
      probe.lines.push_back(line);
  }
  return probe;
}

// 350 folders three levels deep, a document in each of the middle ones, and a chain 40
// levels deep, deeper than a walk that kept each level's folder open could go.
class ResourceLimits : public testing::Test {
 protected:
  ResourceLimits() {
    for (int a = 0; a < 7; ++a) {
      for (int b = 0; b < 7; ++b) {
        const std::string middle = "a" + std::to_string(a) + "/b" + std::to_string(b);
        for (int c = 0; c < 6; ++c) library.Folder(middle + "/c" + std::to_string(c));
        library.File(middle + "/Form.pdf");
      }
    }
    std::string chain = "chain";
    for (int level = 0; level < 40; ++level) chain += "/l";
    library.Folder(chain);
    library.File(chain + "/Deep.pdf");
    unlimited = RunProbe(library.Path(), "off", -1, 0);
    EXPECT_EQ(unlimited.status, 0);
    EXPECT_EQ(unlimited.lines.size(), 7u + 49u + 294u + 41u);
  }

  TempFolder library;
  Probe unlimited;
};

TEST_F(ResourceLimits, FewOpenFilesLoseNoFolder) {
  for (const char* readAhead : {"off", "on"}) {
    // Standard input, output and error, and one or two more, and the sanitizers' own.
    for (const rlim_t few : {4, 5, 16}) {
      const rlim_t files = few + (kSanitized ? 8 : 0);
      SCOPED_TRACE(std::string("read-ahead ") + readAhead + ", open files " +
                   std::to_string(files));
      const Probe limited = RunProbe(library.Path(), readAhead, RLIMIT_NOFILE, files);
      EXPECT_EQ(limited.status, 0);
      EXPECT_EQ(limited.lines, unlimited.lines);
    }
  }
}

TEST_F(ResourceLimits, ReadAheadFitsWhereABuildWithoutItFits) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' own reservations don't fit";
  ASSERT_GT(unlimited.peakKilobytes, 0);
  const rlim_t limit = (static_cast<rlim_t>(unlimited.peakKilobytes) + 8 * 1024) * 1024;
  const Probe withoutWorkers = RunProbe(library.Path(), "off", RLIMIT_AS, limit);
  EXPECT_EQ(withoutWorkers.lines, unlimited.lines);
  const Probe withWorkers = RunProbe(library.Path(), "on", RLIMIT_AS, limit);
  EXPECT_EQ(withWorkers.status, 0);
  EXPECT_EQ(withWorkers.lines, unlimited.lines);
}

}  // namespace
