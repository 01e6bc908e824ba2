/*
 * Helpers that drive the real main window. ShownWindow creates and shows it, FillLibrary swaps the
 * tree built at show for a fixed five-node one, and ProgramFolderFile adds a file to the program
 * folder and removes it with any folders it made.
 */
#include "ViewerFixture.h"

#include <QTest>

#include <fstream>

#include "TreeView.h"

std::unique_ptr<TfrmViewerMain> ShownWindow() {
  auto window = std::make_unique<TfrmViewerMain>();
  // Creation comes before the show, in the same order as the program's start.
  window->Created();
  window->show();
  // A window that is never exposed only logs a warning; it is still returned.
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("main window not exposed");
  return window;
}

namespace {

platform::TreeNode* Add(platform::TreeModel& items, platform::TreeNode* parent, const char* caption,
                        int image, int selected) {
  platform::TreeNode* node = parent ? items.AddChild(parent, caption) : items.AddFirst(caption);
  node->setImageIndex(image);
  node->setSelectedIndex(selected);
  return node;
}

}  // namespace

Library FillLibrary(TfrmViewerMain& window) {
  platform::TreeModel& items = window.LibList->Items();
  items.Clear();
  Library library{};
  // The root takes image 0, so neither the document rule (image 1) nor the folder images apply to
  // it. The instructions node takes image 1 and opens as a document.
  library.root = Add(items, nullptr, "Zembra Dokvane", 0, 0);
  library.instructions = Add(items, library.root, "Brevalon Forms", 1, 1);
  library.folder = Add(items, library.root, "Leases", 2, 3);
  library.document = Add(items, library.folder, "Lease form", 1, 1);
  library.otherDocument = Add(items, library.folder, "Will form", 1, 1);
  window.LibList->expandAll();
  return library;
}

QPoint NodeCentre(TfrmViewerMain& window, const platform::TreeNode* node) {
  return window.LibList->LabelRect(window.LibList->Items().IndexOf(node)).center();
}

ProgramFolderFile::ProgramFolderFile(const TfrmViewerMain& window, const std::string& name)
    : path_(window.ProgramDir() + name) {
  // Climbs while each folder is missing, so the last one kept is the outermost. Example: with only
  // the program folder P present and name "a/b/f.pdf", madeFolder_ becomes P/a/b, then P/a, and
  // the climb stops at P.
  for (auto folder = path_.parent_path(); !std::filesystem::exists(folder);
       folder = folder.parent_path())
    madeFolder_ = folder;
  std::filesystem::create_directories(path_.parent_path());
  if (!std::ofstream(path_)) qFatal("cannot write %s", path_.c_str());
}

ProgramFolderFile::~ProgramFolderFile() {
  // The file goes first; remove_all then reaches only folders this object made, never ones that
  // were there before.
  std::filesystem::remove(path_);
  if (!madeFolder_.empty()) std::filesystem::remove_all(madeFolder_);
}

void ShowHelpPanel(TfrmViewerMain& window) {
  window.WPRichText1->show();
  // Processing events lets the window lay out and paint the panel before a test measures or
  // presses it.
  QCoreApplication::processEvents();
}
