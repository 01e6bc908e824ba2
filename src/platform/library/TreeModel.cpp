/*
 * Nodes live in chunk arrays the model owns, and each model index carries its node's pointer, so
 * index and parent lookups need no search. Insert tells views about each row it adds unless an
 * update is open, when EndUpdate's single reset covers everything. Each node caches its row, which
 * Insert renumbers for the siblings from the insertion point on. Icons are built once per pair of
 * picture indexes and cached until the image list changes.
 */
#include "TreeModel.h"

#include "CaptionText.h"
#include "ImageList.h"

#include <algorithm>

namespace platform {

void TreeNode::setImageIndex(int index) {
  if (imageIndex_ == index) return;
  imageIndex_ = index;
  // Reports the new picture to the views; NodeChanged stays quiet during an update, whose closing
  // reset covers it.
  model_->NodeChanged(this);
}

void TreeNode::setSelectedIndex(int index) {
  if (selectedIndex_ == index) return;
  selectedIndex_ = index;
  model_->NodeChanged(this);
}

// The root holds the top-level nodes and is never shown: IndexOf maps it to the invalid index.
TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent), root_(this, nullptr, {}) {}

TreeModel::~TreeModel() = default;

namespace {

constexpr std::size_t kFirstChunk = 16;
constexpr std::size_t kLargestChunk = 16384;

}  // namespace

void TreeModel::Clear() {
  // Inside an update, the reset that EndUpdate finishes already covers the clearing, so none is
  // started here.
  if (updating_ == 0) beginResetModel();
  root_.children_.clear();
  // Dropping the chunks frees every node at once; chunkSize_ at 0 makes the next NewNode start
  // again with 16 nodes.
  chunks_.clear();
  chunkSize_ = 0;
  usedInChunk_ = 0;
  if (updating_ == 0) endResetModel();
}

void TreeModel::BeginUpdate() {
  // Only the outermost call begins a reset, so every BeginUpdate needs its EndUpdate before views
  // see the model again.
  if (updating_++ == 0) beginResetModel();
}

void TreeModel::EndUpdate() {
  if (--updating_ == 0) endResetModel();
}

TreeNode* TreeModel::AddFirst(std::string text) { return Insert(&root_, 0, std::move(text)); }

TreeNode* TreeModel::AddChild(TreeNode* parent, std::string text) {
  TreeNode* under = parent ? parent : &root_;
  return Insert(under, under->Count(), std::move(text));
}

void TreeModel::ReserveChildren(TreeNode* parent, int count) {
  TreeNode* under = parent ? parent : &root_;
  under->children_.reserve(under->children_.size() + static_cast<std::size_t>(count));
}

TreeNode* TreeModel::Insert(TreeNode* parent, int row, std::string text) {
  const bool tell = updating_ == 0;
  if (tell) beginInsertRows(parent == &root_ ? QModelIndex() : IndexOf(parent), row, row);
  auto& siblings = parent->children_;
  TreeNode* added = NewNode(parent, std::move(text));
  siblings.insert(siblings.begin() + row, added);
  // Rows are cached per node: adding at row 0 before three children renumbers all four, so
  // AddFirst walks the whole top level while AddChild sets only the new node's row.
  for (int i = row; i < static_cast<int>(siblings.size()); ++i) siblings[i]->row_ = i;
  if (tell) endInsertRows();
  return added;
}

TreeNode* TreeModel::NewNode(TreeNode* parent, std::string text) {
  if (usedInChunk_ == chunkSize_) {
    // Sizes go 16, 32, 64 and so on up to 16384, then stay there; a chunk is a fixed array, so
    // nodes never move and the pointers in indexes and children lists stay valid.
    chunkSize_ = chunkSize_ == 0 ? kFirstChunk : std::min(2 * chunkSize_, kLargestChunk);
    chunks_.emplace_back(new TreeNode[chunkSize_]);
    usedInChunk_ = 0;
  }
  TreeNode* node = &chunks_.back()[usedInChunk_++];
  node->model_ = this;
  node->parent_ = parent;
  node->text_ = std::move(text);
  return node;
}

void TreeModel::setImages(ImageList* images) {
  images_ = images;
  // Cached icons were made from the old list, so they are dropped.
  icons_.clear();
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

QModelIndex TreeModel::IndexOf(const TreeNode* node) const {
  if (!node || node == &root_) return {};
  // The internal pointer is the node itself; NodeAt casts it back.
  return createIndex(node->row_, 0, const_cast<TreeNode*>(node));
}

TreeNode* TreeModel::NodeAt(const QModelIndex& index) {
  return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
  const TreeNode* under = parent.isValid() ? NodeAt(parent) : &root_;
  // Only column 0 exists; any other column or a row out of range gives the invalid index.
  if (column != 0 || row < 0 || row >= under->Count()) return {};
  return createIndex(row, 0, under->Item(row));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
  const TreeNode* node = NodeAt(child);
  return node ? IndexOf(node->parent_) : QModelIndex();
}

int TreeModel::rowCount(const QModelIndex& parent) const {
  // Items past column 0 have no children.
  if (parent.column() > 0) return 0;
  return parent.isValid() ? NodeAt(parent)->Count() : root_.Count();
}

int TreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeModel::data(const QModelIndex& index, int role) const {
  const TreeNode* node = NodeAt(index);
  if (!node) return {};
  if (role == Qt::DisplayRole) return CaptionText(node->Text());
  if (role == Qt::DecorationRole) return Icon(node->ImageIndex(), node->SelectedIndex());
  return {};
}

void TreeModel::NodeChanged(TreeNode* node) {
  if (updating_ > 0) return;
  const QModelIndex changed = IndexOf(node);
  // Only the picture role is named, since the setters that call this change only picture indexes.
  emit dataChanged(changed, changed, {Qt::DecorationRole});
}

QIcon TreeModel::Icon(int imageIndex, int selectedIndex) const {
  if (!images_) return {};
  // For the key (3, 5) the icon shows picture 3 normally and picture 5 in Selected mode; a pair
  // whose two pixmaps are both null caches an empty icon.
  const QPair<int, int> key(imageIndex, selectedIndex);
  auto cached = icons_.constFind(key);
  if (cached != icons_.constEnd()) return *cached;
  // The style draws a selected item's icon in Selected mode: that is where the selected picture
  // goes.
  QIcon icon;
  const QPixmap normal = images_->Pixmap(imageIndex);
  const QPixmap selected = images_->Pixmap(selectedIndex);
  if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
  if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
  icons_.insert(key, icon);
  return icon;
}

}  // namespace platform
