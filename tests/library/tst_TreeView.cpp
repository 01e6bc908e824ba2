// The library tree: its node model, stored nodes, pictures, one open branch, branch lines
// and the double-click event.
#include "Component.h"
#include "EventGuard.h"
#include "ImageList.h"
#include "TempFolder.h"
#include "TreeView.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>

using platform::TreeNode;
using platform::TreeView;

namespace {

// The whole tree as text, one node a line: caption, its two indexes, indented by depth;
// so a failure prints both trees.
void Dump(const TreeNode* node, int depth, QString& out) {
  out += QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(node->Text()) +
         QStringLiteral(" [%1/%2]\n").arg(node->ImageIndex()).arg(node->SelectedIndex());
  for (int i = 0; i < node->Count(); ++i) Dump(node->Item(i), depth + 1, out);
}

QString Dump(TreeView& tree) {
  QString out;
  for (int i = 0; i < tree.Items().Count(); ++i) Dump(tree.Items().Item(i), 0, out);
  return out;
}

void Click(TreeView& tree, const TreeNode* node) {
  const QRect rect = tree.LabelRect(tree.Items().IndexOf(node));
  QVERIFY(rect.isValid());
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
}

// What a window system delivers for a double-click: press, release, press, double-click, release.
void DoubleClick(QWidget* widget, Qt::MouseButton button, QPoint where) {
  QTest::mouseClick(widget, button, {}, where);
  QTest::mousePress(widget, button, {}, where);
  QTest::mouseDClick(widget, button, {}, where);
  QTest::mouseRelease(widget, button, {}, where);
}

}  // namespace

class TestTreeView : public QObject {
  Q_OBJECT

 private slots:
  void nodesKeepOrderParentsAndIndexes();
  void storedItemsAreTopLevelNodes();
  void captionKeepsItsBytes();
  void selectedNodeShowsTheSelectedPicture();
  void oneBranchOpenAtATime();
  void doubleClickRaisesTheEvent_data();
  void doubleClickRaisesTheEvent();
  void handlerExceptionGoesToTheReporter();
  void looksLikeTheWindowsTree();
};

void TestTreeView::nodesKeepOrderParentsAndIndexes() {
  TreeView tree;
  QAbstractItemModelTester tester(&tree.Items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  auto& items = tree.Items();
  TreeNode* root = items.AddFirst("Zembra Dokvane");
  TreeNode* beta = items.AddChild(root, "beta");
  beta->setImageIndex(2);
  beta->setSelectedIndex(3);
  TreeNode* alpha = items.AddChild(root, "Alpha");
  TreeNode* doc = items.AddChild(beta, "Lease");
  doc->setImageIndex(1);
  doc->setSelectedIndex(1);
  items.AddFirst("first");
  items.AddChild(nullptr, "last");

  QCOMPARE(Dump(tree), QStringLiteral("first [0/0]\n"
                                      "Zembra Dokvane [0/0]\n"
                                      "  beta [2/3]\n"
                                      "    Lease [1/1]\n"
                                      "  Alpha [0/0]\n"
                                      "last [0/0]\n"));
  QCOMPARE(root->Parent(), nullptr);
  QCOMPARE(beta->Parent(), root);
  QCOMPARE(doc->Parent(), beta);
  QCOMPARE(alpha->Parent(), root);
  QCOMPARE(platform::TreeModel::NodeAt(items.IndexOf(doc).parent()), beta);
  QCOMPARE(items.IndexOf(root).row(), 1);

  items.Clear();
  QCOMPARE(items.Count(), 0);
  QCOMPARE(items.rowCount(), 0);
  QCOMPARE(tree.Selected(), nullptr);
}

void TestTreeView::storedItemsAreTopLevelNodes() {
  TreeView tree;
  tree.setItems({QStringLiteral("0 0 Zembra Dokvane"), QStringLiteral("2 3 Deeds 2.0")});
  QCOMPARE(Dump(tree), QStringLiteral("Zembra Dokvane [0/0]\nDeeds 2.0 [2/3]\n"));
  QCOMPARE(tree.StoredItems(),
           (QStringList{QStringLiteral("0 0 Zembra Dokvane"), QStringLiteral("2 3 Deeds 2.0")}));
}

void TestTreeView::captionKeepsItsBytes() {
  TreeView tree;
  const std::string bytes = "caf\xe9 \xc3\xa9t\xc3\xa9";
  TreeNode* node = tree.Items().AddFirst(bytes);
  QCOMPARE(node->Text(), bytes);
  QCOMPARE(tree.Items().IndexOf(node).data().toString(),
           QStringLiteral("caf\uFFFD \u00E9t\u00E9"));
}

void TestTreeView::selectedNodeShowsTheSelectedPicture() {
  TempFolder folder;
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  QStringList pictures;
  for (const QColor& colour : colours) {
    const std::string name = colour.name().mid(1).toStdString() + ".svg";
    folder.File(name);
    QFile svg(QString::fromStdString(folder.Path() + name));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                             "<rect width='16' height='16' fill='%1'/></svg>")
                  .arg(colour.name())
                  .toUtf8());
    pictures << svg.fileName();
  }

  QWidget form;
  auto* images = new platform::ImageList(&form);
  images->setObjectName(QStringLiteral("ImageList1"));
  images->setPictures(pictures);
  auto* tree = new TreeView(&form);
  tree->setImages(QStringLiteral("ImageList1"));
  platform::LoadComponents(&form);

  TreeNode* node = tree->Items().AddFirst("folder");
  node->setImageIndex(2);
  node->setSelectedIndex(3);
  const QIcon icon = tree->Items().IndexOf(node).data(Qt::DecorationRole).value<QIcon>();
  QCOMPARE(tree->iconSize(), QSize(16, 16));
  QCOMPARE(icon.pixmap(16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::blue));
  QCOMPARE(icon.pixmap(16, QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::yellow));
}

void TestTreeView::oneBranchOpenAtATime() {
  TreeView tree;
  tree.setAutoExpand(true);
  auto& items = tree.Items();
  TreeNode* root = items.AddFirst("root");
  TreeNode* alpha = items.AddChild(root, "Alpha");
  TreeNode* lease = items.AddChild(alpha, "Lease");
  TreeNode* beta = items.AddChild(root, "beta");
  items.AddChild(beta, "Will");
  tree.resize(300, 300);
  tree.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tree));
  auto open = [&](const TreeNode* node) { return tree.isExpanded(items.IndexOf(node)); };

  Click(tree, root);
  QCOMPARE(tree.Selected(), root);
  QVERIFY(open(root));
  Click(tree, alpha);
  QVERIFY(open(root) && open(alpha));
  Click(tree, lease);
  QCOMPARE(tree.Selected(), lease);
  QVERIFY(open(root) && open(alpha));
  Click(tree, beta);
  QVERIFY(open(root) && open(beta));
  QVERIFY(!open(alpha));

  tree.setAutoExpand(false);
  tree.collapseAll();
  tree.expand(items.IndexOf(root));
  Click(tree, alpha);
  QCOMPARE(tree.Selected(), alpha);
  QVERIFY(!open(alpha));
}

void TestTreeView::doubleClickRaisesTheEvent_data() {
  QTest::addColumn<bool>("overNode");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("events");
  QTest::addColumn<bool>("openWhenRaised");

  QTest::newRow("over empty space") << false << Qt::LeftButton << 1 << false;
  QTest::newRow("over a node, after it opens") << true << Qt::LeftButton << 1 << true;
  QTest::newRow("right button") << true << Qt::RightButton << 0 << false;
}

void TestTreeView::doubleClickRaisesTheEvent() {
  QFETCH(bool, overNode);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, events);
  QFETCH(bool, openWhenRaised);

  TreeView tree;
  TreeNode* root = tree.Items().AddFirst("root");
  tree.Items().AddChild(root, "child");
  tree.resize(300, 300);
  tree.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tree));
  const QModelIndex rootIndex = tree.Items().IndexOf(root);
  bool wasOpen = false;
  connect(&tree, &TreeView::OnDblClick, this, [&] { wasOpen = tree.isExpanded(rootIndex); });
  QSignalSpy spy(&tree, &TreeView::OnDblClick);

  const QPoint where = overNode ? tree.LabelRect(rootIndex).center() : QPoint(150, 250);
  DoubleClick(tree.viewport(), button, where);

  QCOMPARE(spy.count(), events);
  if (events == 0) return;
  QCOMPARE(spy.at(0).at(0).value<QObject*>(), &tree);
  QCOMPARE(wasOpen, openWhenRaised);
}

void TestTreeView::handlerExceptionGoesToTheReporter() {
  QStringList reported;
  const auto previous = platform::SetExceptionReporter([&](std::exception_ptr error) {
    reported << QString::fromUtf8(platform::ExceptionMessage(error));
  });
  TreeView tree;
  tree.resize(200, 200);
  tree.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tree));
  connect(&tree, &TreeView::OnDblClick, this, [] { throw std::runtime_error("handler failed"); });

  DoubleClick(tree.viewport(), Qt::LeftButton, QPoint(100, 100));

  platform::SetExceptionReporter(previous);
  QCOMPARE(reported, QStringList{QStringLiteral("handler failed")});
}

void TestTreeView::looksLikeTheWindowsTree() {
  TreeView tree;
  QCOMPARE(tree.Indent(), 19);
  QVERIFY(tree.uniformRowHeights());
  QVERIFY(tree.rootIsDecorated());
  const QPalette colours = tree.palette();
  QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
           colours.color(QPalette::Active, QPalette::Base));

  // A leaf's branch indicator is nothing but lines: most styles draw it empty.
  QImage image(19, 19, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QStyleOption option;
  option.initFrom(&tree);
  option.rect = image.rect();
  option.state |= QStyle::State_Item | QStyle::State_Sibling;
  QPainter painter(&image);
  tree.style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, &tree);
  painter.end();

  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) != 0;
  QVERIFY2(drawn > 10, qPrintable(QStringLiteral("%1 pixels drawn").arg(drawn)));
}

QTEST_MAIN(TestTreeView)
#include "tst_TreeView.moc"
