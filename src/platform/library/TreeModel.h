// The library tree's nodes as an item model: compact nodes, addressed by pointer.
#pragma once

#include "TreeNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

class ImageList;

class TreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit TreeModel(QObject* parent = nullptr);
  ~TreeModel() override;

  // Removes every node.
  void Clear();
  // Between these the model tells its views nothing, and EndUpdate resets them once: a
  // build of a million nodes then costs no signal per node. Calls nest.
  void BeginUpdate();
  void EndUpdate();
  // Adds a node before every other top-level node.
  TreeNode* AddFirst(std::string text);
  // Adds a node after the existing children of parent; a top-level node when parent is nullptr.
  TreeNode* AddChild(TreeNode* parent, std::string text);
  // Makes room for that many more children of parent, to be added at once.
  void ReserveChildren(TreeNode* parent, int count);
  int Count() const { return root_.Count(); }
  TreeNode* Item(int index) const { return root_.Item(index); }

  // Pictures come from this list: ImageIndex normally, SelectedIndex while selected.
  void setImages(ImageList* images);

  QModelIndex IndexOf(const TreeNode* node) const;
  static TreeNode* NodeAt(const QModelIndex& index);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  friend class TreeNode;
  void NodeChanged(TreeNode* node);
  TreeNode* Insert(TreeNode* parent, int row, std::string text);
  TreeNode* NewNode(TreeNode* parent, std::string text);
  QIcon Icon(int imageIndex, int selectedIndex) const;

  TreeNode root_;
  // The nodes, in chunks that grow as the tree does: a build of a million nodes makes a
  // few dozen allocations rather than a million, and lets go of them as quickly.
  std::vector<std::unique_ptr<TreeNode[]>> chunks_;
  std::size_t chunkSize_ = 0;
  std::size_t usedInChunk_ = 0;
  int updating_ = 0;
  QPointer<ImageList> images_;
  mutable QHash<QPair<int, int>, QIcon> icons_;
};

// Holds the model in an update for a scope, whichever way the scope ends.
class TreeUpdate {
 public:
  explicit TreeUpdate(TreeModel& model) : model_(model) { model_.BeginUpdate(); }
  ~TreeUpdate() { model_.EndUpdate(); }
  TreeUpdate(const TreeUpdate&) = delete;
  TreeUpdate& operator=(const TreeUpdate&) = delete;

 private:
  TreeModel& model_;
};

}  // namespace platform
