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

void FileListBox::setDirectory(const std::string& folder) {
  std::vector<std::string> names = ListMatchingFiles(folder, patterns_, reads_);
  // The collation is a total order on bytes, and one pass over the folder gives each name
  // once, so the list holds no name twice.
  collation_.Sort(names);
  directory_ = folder;
  items_ = std::move(names);
}

}  // namespace platform
