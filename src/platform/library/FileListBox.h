// The window's hidden file list: given a folder, it lists the folder's files that match
// its mask, in the user's locale order with letter case ignored.
#pragma once

#include "Collation.h"
#include "FolderReads.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace platform {

class FileListBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Mask READ Mask WRITE setMask)

 public:
  explicit FileListBox(QWidget* parent = nullptr);

  QString Mask() const { return mask_; }
  void setMask(const QString& mask);

  // Lists the folder, replacing the items; throws EInOutError (and keeps the old items)
  // when the folder can't be read. The process's current folder is left alone.
  void setDirectory(const std::string& folder);
  const std::string& Directory() const { return directory_; }
  // While set, a folder is listed from what `reads` holds of it, where it holds anything.
  void setReads(FolderReads* reads) { reads_ = reads; }
  // What a build's reads keep of each folder for this list: the names that match its mask,
  // already sorted as the list sorts them.
  FileListing Listing() const;

  // File names with their extensions, byte for byte as the file system gives them.
  const std::vector<std::string>& Items() const { return items_; }

 private:
  QString mask_;
  std::vector<std::string> patterns_;  // the mask, split once rather than per folder
  std::string directory_;
  std::vector<std::string> items_;
  Collation collation_;
  FolderReads* reads_ = nullptr;
};

}  // namespace platform
