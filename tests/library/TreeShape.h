// A library tree as a plain value, so a test compares whole trees and a failure prints
// the expected and the actual one.
#pragma once

#include "TreeModel.h"

#include <QByteArray>
#include <QMetaType>

#include <string>
#include <vector>

struct TreeShape {
  std::string Caption;
  int Image = 0;
  int Selected = 0;
  std::vector<TreeShape> Children;

  bool operator==(const TreeShape&) const = default;
};
Q_DECLARE_METATYPE(TreeShape)

inline TreeShape Document(const std::string& caption) { return {caption, 1, 1, {}}; }
inline TreeShape Folder(const std::string& caption, std::vector<TreeShape> documents) {
  return {caption, 2, 3, std::move(documents)};
}
// The tree's top-level nodes: the root node alone, holding the given nodes.
inline TreeShape Tree(std::vector<TreeShape> underRoot = {}) {
  return {"", 0, 0, {TreeShape{"Zembra Dokvane", 0, 0, std::move(underRoot)}}};
}

inline TreeShape ShapeOf(const platform::TreeNode& node) {
  TreeShape shape{node.Text(), node.ImageIndex(), node.SelectedIndex(), {}};
  for (int i = 0; i < node.Count(); ++i) shape.Children.push_back(ShapeOf(*node.Item(i)));
  return shape;
}

inline TreeShape ShapeOf(const platform::TreeModel& model) {
  TreeShape shape;
  for (int i = 0; i < model.Count(); ++i) shape.Children.push_back(ShapeOf(*model.Item(i)));
  return shape;
}

// One node a line, indented by depth; bytes outside printable ASCII as \xNN.
inline void Print(const TreeShape& shape, int depth, QByteArray& out) {
  out += QByteArray(2 * depth, ' ') + '"';
  for (unsigned char c : shape.Caption)
    out += c >= 0x20 && c < 0x7f ? QByteArray(1, char(c)) : "\\x" + QByteArray::number(c, 16);
  out += "\" " + QByteArray::number(shape.Image) + ' ' + QByteArray::number(shape.Selected) + '\n';
  for (const TreeShape& child : shape.Children) Print(child, depth + 1, out);
}

// QCOMPARE finds this printer by argument-dependent lookup.
inline char* toString(const TreeShape& shape) {
  QByteArray out("\n");
  for (const TreeShape& node : shape.Children) Print(node, 1, out);
  return qstrdup(out.constData());
}
