// One node of the library tree: its caption bytes, its two picture indexes and its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class TreeModel;

class TreeNode {
 public:
  const std::string& Text() const { return text_; }
  int ImageIndex() const { return imageIndex_; }
  int SelectedIndex() const { return selectedIndex_; }
  void setImageIndex(int index);
  void setSelectedIndex(int index);

  // The parent node, or nullptr for a top-level node.
  TreeNode* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  int Count() const { return static_cast<int>(children_.size()); }
  TreeNode* Item(int index) const { return children_[index]; }

 private:
  friend class TreeModel;
  TreeNode() = default;
  TreeNode(TreeModel* model, TreeNode* parent, std::string text)
      : model_(model), parent_(parent), text_(std::move(text)) {}

  // Kept small: a library may hold a million documents. The model owns every node.
  TreeModel* model_ = nullptr;
  TreeNode* parent_ = nullptr;
  std::vector<TreeNode*> children_;
  std::string text_;
  std::int32_t imageIndex_ = 0;
  std::int32_t selectedIndex_ = 0;
  std::int32_t row_ = 0;
};

}  // namespace platform
