#include "LibraryPaths.h"

#include "TreeNode.h"

std::string FolderCaption(const std::string& programDir, const std::string& folder) {
  const auto at = folder.find(programDir);
  std::string below = at == std::string::npos ? folder : folder.substr(at + programDir.size());
  if (!below.empty() && below.back() == '/') below.pop_back();
  return below;
}

std::string DocumentCaption(const std::string& fileName) {
  return fileName.substr(0, fileName.rfind('.'));
}

std::vector<std::string> DocumentCandidates(const std::string& programDir,
                                            const platform::TreeNode& node) {
  const platform::TreeNode* parent = node.Parent();
  if (!parent) return {};
  // The root is told by its place, not its caption: a folder may be named like the root.
  if (!parent->Parent()) return {programDir + node.Text() + ".pdf"};
  const std::string stem = programDir + parent->Text() + "/" + node.Text();
  return {stem + ".pdf", stem + ".xls"};
}
