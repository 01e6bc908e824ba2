#include "ViewerFixture.h"

#include <QTest>

#include "TreeView.h"

std::unique_ptr<TfrmViewerMain> ShownWindow() {
  auto window = std::make_unique<TfrmViewerMain>();
  window->Created();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("main window not exposed");
  return window;
}

namespace {

platform::TreeNode* Add(platform::TreeModel& items, platform::TreeNode* parent,
                        const char* caption, int image, int selected) {
  platform::TreeNode* node =
      parent ? items.AddChild(parent, caption) : items.AddFirst(caption);
  node->setImageIndex(image);
  node->setSelectedIndex(selected);
  return node;
}

}  // namespace

Library FillLibrary(TfrmViewerMain& window) {
  platform::TreeModel& items = window.LibList->Items();
  items.Clear();
  Library library{};
  library.root = Add(items, nullptr, "Zembra Dokvane", 0, 0);
  library.instructions = Add(items, library.root, "Brevalon Forms", 1, 1);
  library.folder = Add(items, library.root, "Leases", 2, 3);
  library.document = Add(items, library.folder, "Lease form", 1, 1);
  window.LibList->expandAll();
  return library;
}

QPoint NodeCentre(TfrmViewerMain& window, const platform::TreeNode* node) {
  return window.LibList->LabelRect(window.LibList->Items().IndexOf(node)).center();
}

void ShowHelpPanel(TfrmViewerMain& window) {
  window.WPRichText1->show();
  QCoreApplication::processEvents();
}
