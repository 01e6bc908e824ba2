// A tree node drawn as the Windows tree draws it: its picture, then its caption, with the
// selection filled behind the caption only, never cut short; and where those parts lie, for
// hit tests.
#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace platform {

class TreeNodeDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The parts of a node drawn in option.rect; picture is empty for a node without one.
  struct Parts {
    QRect picture;
    QRect label;  // the caption with a little room around it: what the selection fills
    QString caption;
  };
  Parts Layout(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // From the cell's left edge to the end of the label: what the node needs to show whole.
  int Width(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace platform
