// Builds a tree of a million document nodes in a real view, as the window's build does,
// and lists a folder of many files; prints the time taken and the memory per node.
#include "FileListBox.h"
#include "TreeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Together with kDocumentsPerFolder this makes 1,000 x 1,000 = 1,000,000 document nodes, the
// divisor of both per-node figures below.
constexpr int kFolders = 1000;
constexpr int kDocumentsPerFolder = 1000;
constexpr int kFilesInFolder = 20000;

// glibc's mallinfo2 reports in uordblks the bytes malloc has handed out and not freed, so a
// difference of two readings is the heap growth in between.
size_t HeapInUse() { return mallinfo2().uordblks; }

void BenchTree() {
  platform::TreeView tree;
  tree.resize(500, 500);
  // The view is sized and shown so that the later expand and processEvents really lay out and
  // paint rows.
  tree.show();
  auto& items = tree.Items();
  const size_t before = HeapInUse();
  QElapsedTimer timer;
  timer.start();
  size_t nameBytes = 0;
  platform::TreeNode* root = items.AddFirst("Zembra Dokvane");
  for (int f = 0; f < kFolders; ++f) {
    platform::TreeNode* folder = items.AddChild(root, "Folder " + std::to_string(f));
    folder->setImageIndex(2);
    folder->setSelectedIndex(3);
    for (int d = 0; d < kDocumentsPerFolder; ++d) {
      const std::string caption = "Document number " + std::to_string(f * kDocumentsPerFolder + d);
      // The extra byte counts a terminator per caption: "Document number 0" has 17 characters and
      // adds 18.
      nameBytes += caption.size() + 1;
      platform::TreeNode* document = items.AddChild(folder, caption);
      document->setImageIndex(1);
      document->setSelectedIndex(1);
    }
  }
  const qint64 buildMs = timer.elapsed();
  // The heap growth also holds the root and the 1,000 folder nodes, yet is divided by document
  // nodes only.
  const double perNode = double(HeapInUse() - before) / (kFolders * kDocumentsPerFolder);
  const double namePerNode = double(nameBytes) / (kFolders * kDocumentsPerFolder);
  timer.restart();
  tree.expand(items.IndexOf(root));
  // Item(kFolders / 2) is folder 500, whose 1,000 documents become rows; processEvents lets them
  // paint inside the timed span.
  tree.expand(items.IndexOf(root->Item(kFolders / 2)));
  QApplication::processEvents();
  const qint64 expandMs = timer.elapsed();
  timer.restart();
  items.Clear();
  const qint64 clearMs = timer.elapsed();
  std::printf(
      "tree: %d document nodes built in %lld ms; %.0f bytes per node of which %.0f caption; "
      "expand and paint %lld ms; clear %lld ms\n",
      kFolders * kDocumentsPerFolder, static_cast<long long>(buildMs), perNode, namePerNode,
      static_cast<long long>(expandMs), static_cast<long long>(clearMs));
}

void BenchFileList() {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  for (int i = 0; i < kFilesInFolder; ++i)
    std::ofstream(folder + "Form " + std::to_string(i) + (i % 2 ? ".PDF" : ".xls"));
  platform::FileListBox list;
  list.setMask(QStringLiteral("*.pdf;*.xls"));
  QElapsedTimer timer;
  timer.start();
  list.setDirectory(folder);
  std::printf("file list: %zu of %d files listed and sorted in %lld ms\n", list.Items().size(),
              kFilesInFolder, static_cast<long long>(timer.elapsed()));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BenchTree();
  BenchFileList();
  return 0;
}
