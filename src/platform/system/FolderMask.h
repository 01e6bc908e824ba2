// A file list's mask, such as "*.pdf;*.xls": its patterns and the names they match.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The mask's patterns, split at ";"; "*.*" stands for every name, as it does on Windows.
std::vector<std::string> SplitMask(const std::string& mask);

// Whether the name matches any of the patterns: "*" and "?" as wildcards, ASCII letters
// without regard to case, every other byte as it is.
bool MatchesMask(std::string_view name, const std::vector<std::string>& patterns);

}  // namespace platform
