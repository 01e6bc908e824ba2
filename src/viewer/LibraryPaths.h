// How the library tree names folders and documents, and where a document node's files lie.
#pragma once

#include <string>
#include <vector>

namespace platform {
class TreeNode;
}

// A listed folder's node caption: its path below the program folder without the trailing
// "/", so a folder directly below is captioned with its name and a deeper one reads like
// "Leases/2024" and opens from where it was listed.
std::string FolderCaption(const std::string& programDir, const std::string& folder);

// A document node's caption: the file name less its last extension.
std::string DocumentCaption(const std::string& fileName);

// The paths at which a document node's files may lie, in the order they are opened: for a
// node directly under the root (the instructions node) its ".pdf" in the program folder,
// otherwise its ".pdf" and then its ".xls" in its folder.
std::vector<std::string> DocumentCandidates(const std::string& programDir,
                                            const platform::TreeNode& node);
