// Reads one folder for the plain files whose names match a mask such as "*.pdf;*.xls".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FolderReads;

// Names of the folder's plain files (a link to a file counts) that match any of the
// patterns, letter case ignored; hidden names (leading ".") are left out. Names are the
// file system's bytes, in directory order. One pass over the folder, whatever the mask,
// or none when `reads` holds a current read of it.
// Throws EInOutError when the folder can't be read.
std::vector<std::string> ListMatchingFiles(const std::string& folder,
                                           const std::vector<std::string>& patterns,
                                           FolderReads* reads = nullptr);

// The mask's patterns, split at ";"; "*.*" stands for every name, as it does on Windows.
std::vector<std::string> SplitMask(const std::string& mask);

// Whether the name matches any of the patterns: "*" and "?" as wildcards, ASCII letters
// without regard to case, every other byte as it is.
bool MatchesMask(std::string_view name, const std::vector<std::string>& patterns);

}  // namespace platform
