#include "TreeView.h"

#include "BranchLineStyle.h"
#include "EventGuard.h"
#include "ImageList.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace platform {

TreeView::TreeView(QWidget* parent) : QTreeView(parent) {
  setModel(&model_);
  setItemDelegate(&delegate_);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setRootIsDecorated(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setIndentation(19);
  setStyle(BranchLineStyle::Instance());
  // The one column is sized to the captions shown (updateGeometries), not to the viewport.
  header()->setStretchLastSection(false);
  // Like the Windows tree, the selection shows only while the tree has the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   colours.color(QPalette::Active, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::Text));
  setPalette(colours);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TreeView::SelectionMoved);
  connect(this, &QTreeView::collapsed, this, &TreeView::BranchClosed);
}

QStringList TreeView::StoredItems() const {
  QStringList items;
  for (int i = 0; i < model_.Count(); ++i) {
    const TreeNode* node = model_.Item(i);
    items << QStringLiteral("%1 %2 %3")
                 .arg(node->ImageIndex())
                 .arg(node->SelectedIndex())
                 .arg(QString::fromStdString(node->Text()));
  }
  return items;
}

void TreeView::setItems(const QStringList& items) {
  model_.Clear();
  for (const QString& item : items) {
    const QStringList fields = item.split(QLatin1Char(' '));
    TreeNode* node = model_.AddChild(nullptr, item.section(QLatin1Char(' '), 2).toStdString());
    node->setImageIndex(fields.value(0).toInt());
    node->setSelectedIndex(fields.value(1).toInt());
  }
}

TreeNode* TreeView::Selected() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? nullptr : TreeModel::NodeAt(selected.first());
}

void TreeView::Loaded(QObject* form) {
  if (auto* images = FindComponent<ImageList>(form, images_)) {
    model_.setImages(images);
    setIconSize(QSize(images->Width(), images->Height()));
  }
}

TreeNodeDelegate::Parts TreeView::PartsOf(const QModelIndex& index) const {
  const QRect cell = visualRect(index);
  if (!cell.isValid()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = cell;
  return delegate_.Layout(option, index);
}

QRect TreeView::PictureRect(const QModelIndex& index) const { return PartsOf(index).picture; }

QRect TreeView::LabelRect(const QModelIndex& index) const { return PartsOf(index).label; }

QRect TreeView::ExpandButtonRect(const QModelIndex& index) const {
  const QRect cell = visualRect(index);
  if (!cell.isValid() || !model_.hasChildren(index)) return {};
  if (!rootIsDecorated() && !index.parent().isValid()) return {};
  // The indentation step just left of the node, as the view itself draws and tests it.
  QStyleOption option;
  option.initFrom(this);
  option.rect = QRect(cell.left() - indentation(), cell.top(), indentation(), cell.height());
  return style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, this);
}

QModelIndex TreeView::NodeAt(QPoint at) const {
  const QModelIndex index = indexAt(at);
  const TreeNodeDelegate::Parts parts = PartsOf(index);
  return parts.picture.united(parts.label).contains(at) ? index : QModelIndex();
}

QModelIndex TreeView::ExpandButtonAt(QPoint at) const {
  const QModelIndex index = indexAt(at);
  return ExpandButtonRect(index).contains(at) ? index : QModelIndex();
}

void TreeView::Toggle(const QModelIndex& node) {
  if (model_.hasChildren(node)) setExpanded(node, !isExpanded(node));
}

// As in the Windows tree, only the left button acts, and only on a node's own parts: its
// picture or label selects it, its expand button opens or closes its branch. A press beside
// or below the nodes changes nothing.
void TreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (const QModelIndex node = NodeAt(at); node.isValid()) {
    // With one branch open at a time, a press on the selected node opens or closes it.
    if (autoExpand_ && selectionModel()->isSelected(node))
      Toggle(node);
    else
      selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
  } else if (const QModelIndex branch = ExpandButtonAt(at); branch.isValid()) {
    Toggle(branch);
  }
}

// Dragging with a button held selects nothing.
void TreeView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) QTreeView::mouseMoveEvent(event);
}

// The press has done all a click does.
void TreeView::mouseReleaseEvent(QMouseEvent*) {}

// The second press of a double-click comes as this event, in place of a press. It selects
// nothing, since the first press may have moved other rows under the pointer: like the
// Windows tree, it opens or closes the node under the pointer (its picture, label or expand
// button) when that has children.
void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const QModelIndex node = NodeAt(at);
  Toggle(node.isValid() ? node : ExpandButtonAt(at));
  // Then the event fires, wherever in the client area the pointer is; the handler reads
  // the selection, not the point.
  RaiseEvent([this] { emit OnDblClick(this); });
}

// As in the Windows tree, closing a branch that hides the selection selects the node closed,
// and that node stays closed.
void TreeView::BranchClosed(const QModelIndex& branch) {
  const QModelIndex selected = selectionModel()->selectedIndexes().value(0);
  bool hidden = false;
  for (QModelIndex up = selected.parent(); up.isValid() && !hidden; up = up.parent())
    hidden = up == branch;
  if (!hidden) return;
  const QScopedValueRollback keepClosed(selectingClosedBranch_, true);
  selectionModel()->setCurrentIndex(branch, QItemSelectionModel::ClearAndSelect);
}

void TreeView::SelectionMoved() {
  if (!autoExpand_) return;
  const QModelIndex selected = selectionModel()->selectedIndexes().value(0);
  if (!selected.isValid()) return;
  // Close the old branch up to the first node the new selection lies in.
  for (QModelIndex open = expandedFor_; open.isValid(); open = open.parent()) {
    bool holdsSelection = false;
    for (QModelIndex up = selected; up.isValid(); up = up.parent())
      if (up == open) holdsSelection = true;
    if (holdsSelection) break;
    collapse(open);
  }
  // A document isn't expanded: the view would take it as open, and the Left key would
  // "close" it before it goes up to the folder.
  if (!selectingClosedBranch_ && model_.hasChildren(selected)) expand(selected);
  expandedFor_ = selected;
}

// The one column reaches to the end of the widest caption shown, and across the viewport
// at least, so a caption that runs past the right edge brings the horizontal scroll bar.
void TreeView::updateGeometries() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int shown = ShownWidth({}, rootIsDecorated() ? indentation() : 0, option);
  header()->resizeSection(0, std::max(viewport()->width(), shown));
  QTreeView::updateGeometries();
}

// Qt brings a column wider than the viewport back to its left edge whenever it scrolls to a
// node, as it does on every selection; a node whose label is in view already keeps the tree
// scrolled sideways, so a click on it doesn't move it away from the pointer.
void TreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const int sideways = horizontalScrollBar()->value();
  QTreeView::scrollTo(index, hint);
  const int moved = horizontalScrollBar()->value() - sideways;
  if (moved != 0 && viewport()->rect().intersects(LabelRect(index).translated(moved, 0)))
    horizontalScrollBar()->setValue(sideways);
}

int TreeView::ShownWidth(const QModelIndex& parent, int left,
                         const QStyleOptionViewItem& option) const {
  int widest = 0;
  for (int row = 0; row < model_.rowCount(parent); ++row) {
    const QModelIndex node = model_.index(row, 0, parent);
    widest = std::max(widest, left + delegate_.Width(option, node));
    if (model_.hasChildren(node) && isExpanded(node))
      widest = std::max(widest, ShownWidth(node, left + indentation(), option));
  }
  return widest;
}

}  // namespace platform
