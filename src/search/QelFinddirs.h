// The directory search: walks a folder tree depth first and collects the paths of its
// subfolders, with bounded nesting, a deferred list for the deeper parts, and hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class DirectoryEnumerator;
}

using TNotifyEvent = std::function<void(void* Sender)>;
using TDirFoundEvent = std::function<void(void* Sender, const std::string& Path, bool& Abort)>;

// Appends the path of every non-hidden folder below Path, each ending in "/", to List,
// which must keep insertion order while the search runs. Returns -1, always.
int32_t FindSubDirList(const std::string& Path, std::vector<std::string>& List);

// Hooks: an empty function is none. After a search that called OnFindDone all three are none.
extern TNotifyEvent OnFindStart;
extern TNotifyEvent OnFindDone;
extern TDirFoundEvent OnDirFound;
// While true, the walk takes no further folder entries.
extern bool FindAbort;

// The walk's own state; only the walk changes it.
extern int32_t StackCount;
extern std::deque<std::string> DeferredDirList;
extern bool DeferredReady;

// Where the walk reads folders from: the system's enumerator, which follows links wherever
// they lead, unless the caller puts another in place, such as the library build's reads,
// which keep the walk out of loops, or a test's fake.
extern platform::DirectoryEnumerator* SearchEnumerator;

// The walk's limits: a walk given a longer path, or made at a deeper nesting, is set aside.
inline constexpr size_t kLongestWalkedPath = 250;
inline constexpr int32_t kDeepestWalk = 28;
