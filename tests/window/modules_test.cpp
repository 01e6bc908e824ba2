// Module initialization and finalization order, and the run's exit codes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Modules.h"

namespace {

struct Case {
  const char* name;
  int failingInit;  // index of the module whose initialization throws, or -1
  bool bodyThrows;
  int exitCode;
  std::vector<std::string> trace;
};

class RunModulesTest : public ::testing::TestWithParam<Case> {};

TEST_P(RunModulesTest, RunsInOrderAndEndsWithTheExitCode) {
  const Case& c = GetParam();
  std::vector<std::string> trace;
  std::vector<platform::Module> modules;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "m" + std::to_string(i);
    // Each module's initializer records itself and throws only when its index equals the row's
    // failingInit; its finalizer only records. The name is captured by value because the loop's
    // string ends with each pass.
    modules.push_back({name,
                       [&trace, name, i, &c] {
                         trace.push_back("init " + name);
                         if (i == c.failingInit) throw std::runtime_error("out of memory");
                       },
                       [&trace, name] { trace.push_back("fin " + name); }});
  }
  std::vector<std::string> reports;
  // The third argument collects the reports; the last check expects exactly one report for any
  // non-zero exit code and none for zero.
  const int exitCode = platform::RunModules(
      modules,
      [&] {
        trace.push_back("body");
        if (c.bodyThrows) throw std::runtime_error("cannot create window");
      },
      [&reports](const std::string& message) { reports.push_back(message); });
  EXPECT_EQ(exitCode, c.exitCode);
  EXPECT_EQ(trace, c.trace);
  EXPECT_EQ(reports.size(), c.exitCode == 0 ? 0u : 1u);
}

// The rows show that a throwing body skips nothing, returns 1 and still finalizes all three in
// reverse. A throwing initializer returns 217, skips the body and later modules, and finalizes the
// failing module and those before it, newest first.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunModulesTest,
    ::testing::Values(
        Case{"normal",
             -1,
             false,
             0,
             {"init m0", "init m1", "init m2", "body", "fin m2", "fin m1", "fin m0"}},
        Case{"fatal_start_up_error",
             -1,
             true,
             1,
             {"init m0", "init m1", "init m2", "body", "fin m2", "fin m1", "fin m0"}},
        Case{"second_module_fails", 1, false, 217, {"init m0", "init m1", "fin m1", "fin m0"}},
        Case{"first_module_fails", 0, false, 217, {"init m0", "fin m0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
