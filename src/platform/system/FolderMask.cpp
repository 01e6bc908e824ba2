#include "FolderMask.h"

namespace platform {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcard matching as the mask means it: "*" any run, "?" any one byte, letters without
// regard to case. Bytes are compared as they are, so any name can be matched.
bool MatchesPattern(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The common pattern "*.pdf": a star, then text without wildcards, which ends the name.
bool MatchesEnding(std::string_view ending, std::string_view name) {
  if (name.size() < ending.size()) return false;
  const std::string_view end = name.substr(name.size() - ending.size());
  for (size_t i = 0; i < ending.size(); ++i)
    if (FoldCase(ending[i]) != FoldCase(end[i])) return false;
  return true;
}

bool IsStarThenText(std::string_view pattern) {
  return pattern.size() > 1 && pattern[0] == '*' &&
         pattern.find_first_of("*?", 1) == std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitMask(const std::string& mask) {
  std::vector<std::string> patterns;
  std::string::size_type start = 0;
  while (start <= mask.size()) {
    auto end = mask.find(';', start);
    if (end == std::string::npos) end = mask.size();
    std::string pattern = mask.substr(start, end - start);
    if (pattern == "*.*") pattern = "*";
    if (!pattern.empty()) patterns.push_back(pattern);
    start = end + 1;
  }
  return patterns;
}

bool MatchesMask(std::string_view name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    const bool matches = IsStarThenText(pattern)
                             ? MatchesEnding(std::string_view(pattern).substr(1), name)
                             : MatchesPattern(pattern, name);
    if (matches) return true;
  }
  return false;
}

}  // namespace platform
