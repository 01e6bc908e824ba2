// The library tree: a read-only tree over TreeModel with lines, one branch open at a time,
// pictures from a named image list, whole captions that scroll sideways, presses taken as
// the Windows tree takes them (only on a node's own parts) and a double-click event for the
// whole client area.
#pragma once

#include "Component.h"
#include "TreeModel.h"
#include "TreeNodeDelegate.h"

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

  // Where a node's parts lie in the viewport: its picture, its label (the caption, and the
  // selection behind it) and its expand button. Empty where the node has no such part.
  QRect PictureRect(const QModelIndex& index) const;
  QRect LabelRect(const QModelIndex& index) const;
  QRect ExpandButtonRect(const QModelIndex& index) const;

  void Loaded(QObject* form) override;

  // Keeps the tree scrolled sideways when the node's label is in view already.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  void OnDblClick(QObject* Sender);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  TreeNodeDelegate::Parts PartsOf(const QModelIndex& index) const;
  // The node whose picture or label is at this point, or none.
  QModelIndex NodeAt(QPoint at) const;
  // The node whose expand button is at this point, or none.
  QModelIndex ExpandButtonAt(QPoint at) const;
  // Opens a closed node or closes an open one; a node without children stays as it is.
  void Toggle(const QModelIndex& node);
  void BranchClosed(const QModelIndex& branch);
  void SelectionMoved();
  // Where the widest caption of the shown nodes below parent ends; left is where their
  // cells begin.
  int ShownWidth(const QModelIndex& parent, int left, const QStyleOptionViewItem& option) const;

  TreeModel model_;
  TreeNodeDelegate delegate_;
  QString images_;
  bool readOnly_ = false;
  bool autoExpand_ = false;
  QPersistentModelIndex expandedFor_;
  bool selectingClosedBranch_ = false;
};

}  // namespace platform
