#include "FileListBox.h"

#include "FolderFiles.h"
#include "FolderMask.h"

namespace platform {

FileListBox::FileListBox(QWidget* parent) : QWidget(parent) {
  hide();
  setMask(QStringLiteral("*.*"));
}

void FileListBox::setMask(const QString& mask) {
  mask_ = mask;
  patterns_ = SplitMask(mask.toStdString());
}

FileListing FileListBox::Listing() const {
  // Each thread sorts with a collation of its own.
  return {patterns_, [](std::vector<std::string>& names) {
            thread_local const Collation collation;
            collation.Sort(names);
          }};
}

void FileListBox::setDirectory(const std::string& folder) {
  bool inOrder = false;
  std::vector<std::string> names = ListMatchingFiles(folder, patterns_, reads_, &inOrder);
  // The collation is a total order on bytes, and one pass over the folder gives each name
  // once, so the list holds no name twice.
  if (!inOrder) collation_.Sort(names);
  directory_ = folder;
  items_ = std::move(names);
}

}  // namespace platform
