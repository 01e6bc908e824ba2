// The program's modules: each initializes once at start-up, in dependency order, and
// finalizes once at the end, in reverse; the run's exit code follows from how it went.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Module {
  std::string name;
  std::function<void()> initialize;  // may be empty
  std::function<void()> finalize;    // may be empty
};

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatalError = 1;
inline constexpr int kExitInitializationFailed = 217;

using FailureReport = std::function<void(const std::string& message)>;

// Initializes the modules in order and runs body. A failing initialization finalizes that
// module and those before it, in reverse, and gives 217 without running body; an exception
// escaping body is reported as fatal and gives 1. Every initialized module is finalized.
int RunModules(const std::vector<Module>& modules, const std::function<void()>& body,
               const FailureReport& report);

}  // namespace platform
