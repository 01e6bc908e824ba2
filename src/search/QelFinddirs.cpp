#include "QelFinddirs.h"

#include <stdexcept>

#include "DirectoryEnumerator.h"
#include "LoggingClient.h"
#include "MessagePump.h"

TNotifyEvent OnFindStart;
TNotifyEvent OnFindDone;
TDirFoundEvent OnDirFound;
bool FindAbort = false;

int32_t StackCount = 0;
std::deque<std::string> DeferredDirList;
bool DeferredReady = true;

platform::DirectoryEnumerator* SearchEnumerator = &platform::SystemDirectoryEnumerator();

namespace {

constexpr int32_t kDiagnosticDepth = 20;
constexpr int32_t kMaxDepth = kDeepestWalk;
constexpr size_t kMaxPathLength = kLongestWalkedPath;

bool IsComplete(const std::string& path) { return !path.empty() && path.back() == '/'; }

bool IsSelfOrParent(std::string_view name) { return name == "." || name == ".."; }

std::string RecordedPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  path.append(name).push_back('/');
  return path;
}

// Records each subfolder of one folder and descends into it, until the entries run out
// or the search is cancelled.
void WalkEntries(const std::string& folder, std::vector<std::string>& List) {
  const auto enumeration = SearchEnumerator->Open(folder);
  if (!enumeration) return;
  platform::DirectoryEntry entry;
  while (!FindAbort && enumeration->Next(entry)) {
    if (!entry.IsFolder || IsSelfOrParent(entry.Name)) continue;
    List.push_back(RecordedPath(folder, entry.Name));
    // Copies of hook and path, so that a hook which reassigns itself or grows the list
    // doesn't pull either from under its own call.
    if (const TDirFoundEvent hook = OnDirFound) {
      const std::string recorded = List.back();
      hook(nullptr, recorded, FindAbort);
    }
    platform::ProcessMessages();
    // The hook or a message handler may have changed the list: descend into its last entry.
    if (List.empty()) throw std::out_of_range("FindSubDirList: the folder list is empty");
    const std::string next = List.back();
    FindSubDirList(next, List);
  }
}

}  // namespace

int32_t FindSubDirList(const std::string& Path, std::vector<std::string>& List) {
  if (StackCount == 0) {
    if (const TNotifyEvent hook = OnFindStart) {
      FindAbort = false;
      hook(nullptr);
    }
  }
  ++StackCount;
  try {
    if (StackCount >= kDiagnosticDepth)
      platform::CodeSite.Send(0, "FindSubDirList StackCount: ", StackCount);
    if (Path.size() > kMaxPathLength || StackCount > kMaxDepth) {
      DeferredDirList.push_back(Path);
      --StackCount;
      return -1;
    }
    // Most paths come complete: no copy of them is made.
    if (IsComplete(Path))
      WalkEntries(Path, List);
    else
      WalkEntries(Path + '/', List);
  } catch (...) {
    // A folder that fails ends its own walk quietly; the walk above goes on.
  }
  --StackCount;

  if (StackCount == 0) {
    if (const TNotifyEvent hook = OnFindDone) {
      hook(nullptr);
      OnFindStart = nullptr;
      OnFindDone = nullptr;
      OnDirFound = nullptr;
    }
  }

  while (StackCount <= 0 && !DeferredDirList.empty() && DeferredReady) {
    DeferredReady = false;
    const std::string deferred = DeferredDirList.front();
    // A path too long to walk would only be set aside again and the drain would never end;
    // its parent has recorded it already, and nothing below it is ever recorded.
    if (deferred.size() <= kMaxPathLength) FindSubDirList(deferred, List);
    DeferredDirList.pop_front();
    DeferredReady = true;
  }
  return -1;
}
