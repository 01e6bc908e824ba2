// The real main window for command tests: created and shown as the program does, with a
// small library in its tree and helpers to press on nodes and panel text.
#pragma once

#include <QPoint>

#include <filesystem>
#include <memory>
#include <string>

#include "TreeNode.h"
#include "UZembraDokvane.h"

// The window after creation and its first show, exposed on screen.
std::unique_ptr<TfrmViewerMain> ShownWindow();

// The tree as the library build makes it: root, instructions node, one folder holding two
// documents. Filled after the show, which builds the tree of its own.
struct Library {
  platform::TreeNode* root;
  platform::TreeNode* instructions;
  platform::TreeNode* folder;
  platform::TreeNode* document;
  platform::TreeNode* otherDocument;
};
Library FillLibrary(TfrmViewerMain& window);

// The middle of a node's label, in the tree's viewport.
QPoint NodeCentre(TfrmViewerMain& window, const platform::TreeNode* node);

// A file in the window's program folder, with the folders it needs, for as long as it lives.
class ProgramFolderFile {
 public:
  ProgramFolderFile(const TfrmViewerMain& window, const std::string& name);
  ~ProgramFolderFile();
  ProgramFolderFile(const ProgramFolderFile&) = delete;
  ProgramFolderFile& operator=(const ProgramFolderFile&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::path madeFolder_;  // the outermost folder made for it, if any
};

// Shows the help panel and lets the window arrange it.
void ShowHelpPanel(TfrmViewerMain& window);
