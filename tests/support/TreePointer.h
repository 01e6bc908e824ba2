// Where and how tests press on the library tree: points relative to a node's parts, and
// the events a window system delivers for a double-click.
#pragma once

#include "TreeView.h"

#include <QPoint>
#include <QTest>

// Where a press or a double-click aims, relative to a node.
enum class Place { Label, Picture, ExpandButton, RightOfLabel, BelowTheNodes, LeafIndentation };

inline QPoint PointAt(const platform::TreeView& tree, const QModelIndex& node, Place place) {
  const QRect label = tree.LabelRect(node);
  const QRect cell = tree.visualRect(node);
  switch (place) {
    case Place::Label: return label.center();
    case Place::Picture: return tree.PictureRect(node).center();
    case Place::ExpandButton: return tree.ExpandButtonRect(node).center();
    case Place::RightOfLabel: return QPoint(label.right() + 20, label.center().y());
    case Place::BelowTheNodes: return QPoint(label.center().x(), tree.viewport()->height() - 10);
    case Place::LeafIndentation:
      return QPoint(cell.left() - tree.indentation() / 2, cell.center().y());
  }
  return {};
}

// The buttons a table of presses runs through, each with the name its rows carry.
struct NamedButton {
  const char* name;
  Qt::MouseButton button;
};
inline constexpr NamedButton kEveryButton[] = {
    {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};

// What a window system delivers for a double-click under Qt 6: press, release, double-click,
// release. The second press comes as the double-click alone.
inline void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint where) {
  QTest::mouseClick(widget, button, {}, where);
  QTest::mouseDClick(widget, button, {}, where);
  QTest::mouseRelease(widget, button, {}, where);
}

Q_DECLARE_METATYPE(Place)
