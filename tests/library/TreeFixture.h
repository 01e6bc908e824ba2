// Library trees for the tree's tests: on a form with its image list as the window has them,
// with pictures, and filled like a small library whose rows move when a branch opens.
#pragma once

#include <QColor>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <string>

#include "Component.h"
#include "ImageList.h"
#include "TempFolder.h"
#include "TreeView.h"

// Plain-coloured 16-pixel pictures in the folder, one a colour, as an image list takes them.
inline QStringList ColourPictures(const TempFolder& folder, const QList<QColor>& colours) {
  QStringList pictures;
  for (const QColor& colour : colours) {
    const std::string name = colour.name().mid(1).toStdString() + ".svg";
    QFile svg(QString::fromStdString(folder.File(name)));
    if (!svg.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name.c_str());
    svg.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                             "<rect width='16' height='16' fill='%1'/></svg>")
                  .arg(colour.name())
                  .toUtf8());
    pictures << svg.fileName();
  }
  return pictures;
}

// A tree on a form that holds its image list, as the window has them.
struct TreeWithPictures {
  explicit TreeWithPictures(const QStringList& pictures) {
    auto* images = new platform::ImageList(&form);
    images->setObjectName(QStringLiteral("ImageList1"));
    images->setPictures(pictures);
    tree = new platform::TreeView(&form);
    tree->setImages(QStringLiteral("ImageList1"));
    platform::LoadComponents(&form);
    form.resize(300, 300);
    tree->resize(300, 300);
  }
  QWidget form;
  platform::TreeView* tree;
};

inline QString CaptionOf(const platform::TreeNode* node) {
  return node ? QString::fromStdString(node->Text()) : QStringLiteral("(none)");
}

inline void Click(platform::TreeView& tree, const platform::TreeNode* node) {
  const QRect rect = tree.LabelRect(tree.Items().IndexOf(node));
  QVERIFY(rect.isValid());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
}

// Three folders of several documents under the root, one branch open at a time, with the
// window's pictures and shown; nothing is open or selected yet.
class SampleLibrary {
 public:
  SampleLibrary() : shown_(ColourPictures(folder_, {Qt::red, Qt::green, Qt::blue, Qt::yellow})) {
    View().setAutoExpand(true);
    root_ = View().Items().AddFirst("Zembra Dokvane");
    const char* const folders[][6] = {
        {"Leases", "Deposit", "Lease", "Rent", "Sublet", nullptr},
        {"Tax", "Assessment", "Deduction", "Invoice", "Receipt", "Return"},
        {"Wills", "Codicil", "Testament", nullptr, nullptr, nullptr},
    };
    for (const auto& documents : folders) {
      platform::TreeNode* folder = View().Items().AddChild(root_, documents[0]);
      folder->setImageIndex(2);
      folder->setSelectedIndex(3);
      for (int i = 1; i < 6 && documents[i]; ++i)
        View().Items().AddChild(folder, documents[i])->setImageIndex(1);
    }
    shown_.form.resize(300, 400);
    shown_.tree->resize(300, 400);
    shown_.form.show();
    if (!QTest::qWaitForWindowExposed(&shown_.form)) qWarning("tree not exposed");
  }

  platform::TreeView& View() { return *shown_.tree; }

  // The first node with this caption, depth first.
  platform::TreeNode* Node(const QString& caption) const { return Find(root_, caption); }
  QModelIndex Index(const QString& caption) { return View().Items().IndexOf(Node(caption)); }

  // The captions of the open nodes that show, in the tree's order.
  QStringList Open() { return OpenBelow(root_); }

 private:
  static platform::TreeNode* Find(platform::TreeNode* node, const QString& caption) {
    if (CaptionOf(node) == caption) return node;
    for (int i = 0; i < node->Count(); ++i)
      if (platform::TreeNode* found = Find(node->Item(i), caption)) return found;
    return nullptr;
  }
  QStringList OpenBelow(platform::TreeNode* node) {
    if (node->Count() == 0 || !View().isExpanded(View().Items().IndexOf(node))) return {};
    QStringList open{CaptionOf(node)};
    for (int i = 0; i < node->Count(); ++i) open << OpenBelow(node->Item(i));
    return open;
  }

  TempFolder folder_;
  TreeWithPictures shown_;
  platform::TreeNode* root_;
};
