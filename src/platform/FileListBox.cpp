#include "FileListBox.h"

#include "FolderFiles.h"

namespace platform {

FileListBox::FileListBox(QWidget* parent) : QWidget(parent) { hide(); }

void FileListBox::setDirectory(const std::string& folder) {
  std::vector<std::string> names = ListMatchingFiles(folder, mask_.toStdString());
  // The collation is a total order on bytes, and one pass over the folder gives each name
  // once, so the list holds no name twice.
  collation_.Sort(names);
  directory_ = folder;
  items_ = std::move(names);
}

}  // namespace platform
