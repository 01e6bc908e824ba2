#include "FileListBox.h"

#include "FolderFiles.h"

#include <algorithm>

namespace platform {

FileListBox::FileListBox(QWidget* parent) : QWidget(parent) { hide(); }

void FileListBox::setDirectory(const std::string& folder) {
  std::vector<std::string> names = ListMatchingFiles(folder, mask_.toStdString());
  // The collation is a total order on bytes, and one pass over the folder gives each name
  // once, so the list holds no name twice.
  std::sort(names.begin(), names.end(),
            [this](const std::string& a, const std::string& b) { return collation_.less(a, b); });
  directory_ = folder;
  items_ = std::move(names);
}

}  // namespace platform
