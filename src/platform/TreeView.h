// The library tree: a read-only tree over TreeModel with lines, one branch open at a time,
// pictures from a named image list and a double-click event for the whole client area.
#pragma once

#include "Component.h"
#include "TreeModel.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeView>

namespace platform {

class TreeView : public QTreeView, public Component {
  Q_OBJECT
  Q_PROPERTY(QString Images READ Images WRITE setImages)
  Q_PROPERTY(int Indent READ Indent WRITE setIndent)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
  Q_PROPERTY(bool AutoExpand READ AutoExpand WRITE setAutoExpand)
  Q_PROPERTY(QStringList Items READ StoredItems WRITE setItems)

 public:
  explicit TreeView(QWidget* parent = nullptr);

  // The name of the ImageList that holds the node pictures; resolved in Loaded.
  QString Images() const { return images_; }
  void setImages(const QString& name) { images_ = name; }
  int Indent() const { return indentation(); }
  void setIndent(int indent) { setIndentation(indent); }
  // Captions are never edited here; the setting is kept as the description stores it.
  bool ReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Selecting a node expands it and collapses the branch of the node selected before.
  bool AutoExpand() const { return autoExpand_; }
  void setAutoExpand(bool autoExpand) { autoExpand_ = autoExpand; }

  // The stored top-level nodes, one "<ImageIndex> <SelectedIndex> <Caption>" each.
  QStringList StoredItems() const;
  void setItems(const QStringList& items);

  TreeModel& Items() { return model_; }
  // The selected node, or nullptr.
  TreeNode* Selected() const;

  void Loaded(QObject* form) override;

 signals:
  void OnDblClick(QObject* Sender);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void SelectionMoved();

  TreeModel model_;
  QString images_;
  bool readOnly_ = false;
  bool autoExpand_ = false;
  QPersistentModelIndex expandedFor_;
};

}  // namespace platform
