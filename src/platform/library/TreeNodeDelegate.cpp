/*
 * Lays out and paints a tree row by hand: the picture after a 2-pixel margin, then a label as wide
 * as the whole caption plus padding, which alone takes the selection highlight. Layout derives the
 * picture rect, label rect and caption from the cell, Width measures that layout from x 0 for
 * sizeHint, and paint draws the icon, highlight, text and focus frame into the same rects.
 */
#include "TreeNodeDelegate.h"

#include <QApplication>
#include <QPainter>

namespace platform {

namespace {

constexpr int kMargin = 2;   // before the picture
constexpr int kGap = 2;      // between the picture and the label
constexpr int kPadding = 2;  // around the caption, inside the label

}  // namespace

TreeNodeDelegate::Parts TreeNodeDelegate::Layout(const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  // initStyleOption fills in the icon, text, font and decoration size from the model's data for
  // this index.
  initStyleOption(&item, index);
  Parts parts;
  const QRect cell = item.rect;
  int left = cell.left() + kMargin;
  if (!item.icon.isNull()) {
    const QSize size = item.decorationSize;
    // The picture is centred vertically: a 16-pixel picture in a 20-pixel cell starts 2 pixels
    // down.
    parts.picture = QRect(QPoint(left, cell.top() + (cell.height() - size.height()) / 2), size);
    // With the cell at x 0, a 16-pixel picture spans 2 to 17, so the label starts at 20.
    left = parts.picture.right() + 1 + kGap;
  }
  // The caption is drawn whole, however narrow the cell: the tree scrolls sideways instead.
  parts.caption = item.text;
  const int width = QFontMetrics(item.font).horizontalAdvance(parts.caption);
  parts.label = QRect(left, cell.top(), width + 2 * kPadding, cell.height());
  return parts;
}

int TreeNodeDelegate::Width(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem at = option;
  // Measuring from x 0 keeps the width free of wherever option.rect starts: with the label at 20
  // and a 50-pixel caption, the label spans 20 to 73 and the width is 74.
  at.rect.moveLeft(0);
  return Layout(at, index).label.right() + 1;
}

QSize TreeNodeDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The height stays the styled delegate's own.
  return {Width(option, index), QStyledItemDelegate::sizeHint(option, index).height()};
}

void TreeNodeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // Layout is given the original option and fills it in from the index itself.
  const Parts parts = Layout(option, index);
  const bool selected = item.state & QStyle::State_Selected;
  const bool enabled = item.state & QStyle::State_Enabled;

  if (!parts.picture.isEmpty()) {
    // A disabled item shows its Disabled picture even while selected.
    const QIcon::Mode mode = !enabled   ? QIcon::Disabled
                             : selected ? QIcon::Selected
                                        : QIcon::Normal;
    item.icon.paint(painter, parts.picture, Qt::AlignCenter, mode);
  }
  painter->save();
  if (selected) painter->fillRect(parts.label, item.palette.brush(QPalette::Highlight));
  painter->setFont(item.font);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  // The text is inset by the padding on both sides and kept to one line.
  painter->drawText(parts.label.adjusted(kPadding, 0, -kPadding, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.caption);
  painter->restore();

  if (item.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies the base QStyleOption part of the item (state, palette, rect, font and so on) into
    // the focus option.
    focus.QStyleOption::operator=(item);
    focus.rect = parts.label;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    // backgroundColor tells the style what lies under the frame: the highlight when the label is
    // selected.
    focus.backgroundColor = item.palette.color(selected ? QPalette::Highlight : QPalette::Window);
    // Without a widget the application's style draws the frame.
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, item.widget);
  }
}

}  // namespace platform
