// Lists one folder's plain files whose names match a mask such as "*.pdf;*.xls".
#pragma once

#include <string>
#include <vector>

namespace platform {

class FolderReads;

// Names of the folder's plain files (a link to a file counts) that match any of the
// patterns, letter case ignored; hidden names (leading ".") are left out. Names are the
// file system's bytes, in directory order. Taken from the build's read of the folder
// where `reads` holds one, else read from the folder; `inOrder`, where given, tells
// whether the names came in the listing order of `reads`.
// Throws EInOutError when the folder can't be read.
std::vector<std::string> ListMatchingFiles(const std::string& folder,
                                           const std::vector<std::string>& patterns,
                                           FolderReads* reads = nullptr, bool* inOrder = nullptr);

}  // namespace platform
