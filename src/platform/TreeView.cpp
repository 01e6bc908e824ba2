/*
 * Presents a read-only, single-selection tree over its own TreeModel. It stores the top-level
 * nodes as "image selected caption" strings and reads them back. It takes node pictures from an
 * ImageList it finds by name once the form has loaded. A double-click is passed on as an event.
 * With AutoExpand set, selecting a node expands it and collapses the branch that was opened
 * before.
 */
#include "TreeView.h"

#include "BranchLineStyle.h"
#include "EventGuard.h"
#include "ImageList.h"

#include <QMouseEvent>

namespace platform {

TreeView::TreeView(QWidget* parent) : QTreeView(parent) {
  setModel(&model_);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setRootIsDecorated(true);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setIndentation(19);
  setStyle(BranchLineStyle::Instance());
  // Like the Windows tree, the selection shows only while the tree has the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Base));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::Text));
  setPalette(colours);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TreeView::SelectionMoved);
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
  // Clearing first makes setItems replace the nodes, not append to them.
  model_.Clear();
  for (const QString& item : items) {
    const QStringList fields = item.split(QLatin1Char(' '));
    // section from the third field keeps a caption's own spaces: "3 4 My Books" gives image 3,
    // selected 4 and caption "My Books"; a missing number reads as 0.
    TreeNode* node = model_.AddChild(nullptr, item.section(QLatin1Char(' '), 2).toStdString());
    node->setImageIndex(fields.value(0).toInt());
    node->setSelectedIndex(fields.value(1).toInt());
  }
}

TreeNode* TreeView::Selected() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // Under SingleSelection the first selected index is the only one.
  return selected.isEmpty() ? nullptr : TreeModel::NodeAt(selected.first());
}

void TreeView::Loaded(QObject* form) {
  // With no name set, or no ImageList of that name, the model and icon size stay as they were.
  if (auto* images = FindComponent<ImageList>(form, images_)) {
    model_.setImages(images);
    setIconSize(QSize(images->Width(), images->Height()));
  }
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The tree expands or collapses a double-clicked node first, then the event fires,
  // wherever in the client area the pointer is.
  QTreeView::mouseDoubleClickEvent(event);
  // Only the left button raises OnDblClick, and it goes through RaiseEvent so that a handler's
  // exception is reported.
  if (event->button() == Qt::LeftButton) RaiseEvent([this] { emit OnDblClick(this); });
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
  expand(selected);
  // Remembered for the next move, when this branch is the one to close.
  expandedFor_ = selected;
}

}  // namespace platform
