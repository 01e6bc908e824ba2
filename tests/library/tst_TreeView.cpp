// The library tree: its node model, stored nodes, pictures, one open branch, branch lines,
// where a press acts, the label-only selection and the double-click event.
#include "EventGuard.h"
#include "ReporterScope.h"
#include "TreeFixture.h"
#include "TreePointer.h"
#include "TreeView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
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
  // Each line is two spaces per depth level, the caption decoded from its bytes, then
  // "[image/selected]"; for example, beta at depth 1 with indexes 2 and 3 gives "  beta [2/3]".
  out += QString(depth * 2, QLatin1Char(' ')) + QString::fromStdString(node->Text()) +
         QStringLiteral(" [%1/%2]\n").arg(node->ImageIndex()).arg(node->SelectedIndex());
  // Children are visited in order after their parent, so a node's whole subtree comes before its
  // next sibling.
  for (int i = 0; i < node->Count(); ++i) Dump(node->Item(i), depth + 1, out);
}

// Only top-level nodes start the walk, so an empty tree yields an empty string.
QString Dump(TreeView& tree) {
  QString out;
  for (int i = 0; i < tree.Items().Count(); ++i) Dump(tree.Items().Item(i), 0, out);
  return out;
}

}  // namespace

// Each slot builds its own TreeView, so no node, selection or open branch carries from one test to
// the next; each _data slot feeds the slot of the same name, one row at a time.
class TestTreeView : public QObject {
  Q_OBJECT

 private slots:
  void nodesKeepOrderParentsAndIndexes();
  void storedItemsAreTopLevelNodes();
  void captionKeepsItsBytes();
  void selectedNodeShowsTheSelectedPicture();
  void oneBranchOpenAtATime();
  void pressActsOnlyOnANodesOwnParts_data();
  void pressActsOnlyOnANodesOwnParts();
  void draggingSelectsNothing();
  void selectionFillsTheLabelOnly();
  void doubleClickRaisesTheEvent_data();
  void doubleClickRaisesTheEvent();
  void handlerExceptionGoesToTheReporter();
  void looksLikeTheWindowsTree();
};

void TestTreeView::nodesKeepOrderParentsAndIndexes() {
  TreeView tree;
  // The tester watches every insert and removal made below and fails the test if the model's rows,
  // parents or signals disagree. It has to exist before the first node is added to see those
  // changes.
  QAbstractItemModelTester tester(&tree.Items(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  auto& items = tree.Items();
  TreeNode* root = items.AddFirst("Zembra Dokvane");
  TreeNode* beta = items.AddChild(root, "beta");
  beta->setImageIndex(2);
  beta->setSelectedIndex(3);
  TreeNode* alpha = items.AddChild(root, "Alpha");
  TreeNode* doc = items.AddChild(beta, "Lease");
  doc->setImageIndex(1);
  doc->setSelectedIndex(1);
  // AddFirst puts "first" ahead of the root, which moves the root to row 1, as the row check below
  // expects. AddChild with a null parent appends at the top level, after the root.
  items.AddFirst("first");
  items.AddChild(nullptr, "last");

  // Children keep the order they were added in, so beta comes before Alpha with no sorting by
  // caption. Indexes never set read 0/0.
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
  // The model index's parent maps back to the same node that Parent() gives.
  QCOMPARE(platform::TreeModel::NodeAt(items.IndexOf(doc).parent()), beta);
  QCOMPARE(items.IndexOf(root).row(), 1);

  // Clearing empties both the node list and the model's rows, and leaves nothing selected.
  items.Clear();
  QCOMPARE(items.Count(), 0);
  QCOMPARE(items.rowCount(), 0);
  QCOMPARE(tree.Selected(), nullptr);
}

void TestTreeView::storedItemsAreTopLevelNodes() {
  TreeView tree;
  // Each stored string reads "<image> <selected> <caption>", and the caption keeps everything
  // after the second number, spaces included. So "2 3 Deeds 2.0" becomes the caption "Deeds 2.0"
  // with indexes 2/3.
  tree.setItems({QStringLiteral("0 0 Zembra Dokvane"), QStringLiteral("2 3 Deeds 2.0")});
  QCOMPARE(Dump(tree), QStringLiteral("Zembra Dokvane [0/0]\nDeeds 2.0 [2/3]\n"));
  // Reading the items back gives the same strings that were set.
  QCOMPARE(tree.StoredItems(),
           (QStringList{QStringLiteral("0 0 Zembra Dokvane"), QStringLiteral("2 3 Deeds 2.0")}));
}

void TestTreeView::captionKeepsItsBytes() {
  TreeView tree;
  // A lone 0xE9 is not valid UTF-8 while C3 A9 is é. The node keeps the raw bytes, and only the
  // model's display text turns the bad byte into U+FFFD.
  const std::string bytes = "caf\xe9 \xc3\xa9t\xc3\xa9";
  TreeNode* node = tree.Items().AddFirst(bytes);
  QCOMPARE(node->Text(), bytes);
  QCOMPARE(tree.Items().IndexOf(node).data().toString(), QStringLiteral("caf\uFFFD \u00E9t\u00E9"));
}

void TestTreeView::selectedNodeShowsTheSelectedPicture() {
  TempFolder folder;
  // The pictures are solid colours by index (0 red, 1 green, 2 blue, 3 yellow), so the centre
  // pixel shows which picture an icon mode holds.
  TreeWithPictures shown(ColourPictures(folder, {Qt::red, Qt::green, Qt::blue, Qt::yellow}));
  TreeView* tree = shown.tree;

  TreeNode* node = tree->Items().AddFirst("folder");
  node->setImageIndex(2);
  node->setSelectedIndex(3);
  const QIcon icon = tree->Items().IndexOf(node).data(Qt::DecorationRole).value<QIcon>();
  QCOMPARE(tree->iconSize(), QSize(16, 16));
  // Normal mode draws the image index 2, blue; Selected mode draws the selected index 3, yellow.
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

  // With one branch at a time, a click on a node with children both selects it and opens it.
  Click(tree, root);
  QCOMPARE(tree.Selected(), root);
  QVERIFY(open(root));
  Click(tree, alpha);
  QVERIFY(open(root) && open(alpha));
  Click(tree, lease);
  QCOMPARE(tree.Selected(), lease);
  QVERIFY(open(root) && open(alpha));
  // Opening beta closes Alpha, its sibling branch. The root stays open because it is beta's
  // ancestor.
  Click(tree, beta);
  QVERIFY(open(root) && open(beta));
  QVERIFY(!open(alpha));

  // With the mode off, a click on Alpha only selects it and leaves it closed.
  tree.setAutoExpand(false);
  tree.collapseAll();
  tree.expand(items.IndexOf(root));
  Click(tree, alpha);
  QCOMPARE(tree.Selected(), alpha);
  QVERIFY(!open(alpha));
}

// Lease is selected in the open branch Alpha; each press aims at the closed branch beta
// (at Lease's sibling Deed for a leaf's indentation). Only the left button acts, and only
// on beta's picture, label or expand button.
void TestTreeView::pressActsOnlyOnANodesOwnParts_data() {
  QTest::addColumn<Place>("place");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<bool>("betaOpen");
  QTest::addColumn<bool>("alphaOpen");

  // The results for the left button. Only the expand button opens beta without selecting it, and
  // Alpha then stays open as well.
  const struct {
    const char* name;
    Place place;
    const char* selected;
    bool betaOpen;
    bool alphaOpen;
  } places[] = {
      {"label", Place::Label, "beta", true, false},
      {"picture", Place::Picture, "beta", true, false},
      {"expand button", Place::ExpandButton, "Lease", true, true},
      {"right of the label", Place::RightOfLabel, "Lease", false, true},
      {"below the nodes", Place::BelowTheNodes, "Lease", false, true},
      {"a leaf's indentation", Place::LeafIndentation, "Lease", false, true},
  };
  // Any other button leaves everything as it was: Lease selected, beta closed, Alpha open. For
  // example, "label, right button" expects Lease, false, true.
  for (const NamedButton& button : kEveryButton) {
    const bool acts = button.button == Qt::LeftButton;
    for (const auto& row : places)
      QTest::addRow("%s, %s button", row.name, button.name)
          << row.place << button.button << QString(acts ? row.selected : "Lease")
          << (acts && row.betaOpen) << (!acts || row.alphaOpen);
  }
}

void TestTreeView::pressActsOnlyOnANodesOwnParts() {
  QFETCH(Place, place);
  QFETCH(Qt::MouseButton, button);
  QFETCH(QString, selected);
  QFETCH(bool, betaOpen);
  QFETCH(bool, alphaOpen);

  TempFolder folder;
  TreeWithPictures shown(ColourPictures(folder, {Qt::red, Qt::green}));
  TreeView& tree = *shown.tree;
  tree.setAutoExpand(true);
  auto& items = tree.Items();
  TreeNode* root = items.AddFirst("root");
  TreeNode* alpha = items.AddChild(root, "Alpha");
  TreeNode* lease = items.AddChild(alpha, "Lease");
  TreeNode* deed = items.AddChild(alpha, "Deed");
  TreeNode* beta = items.AddChild(root, "beta");
  items.AddChild(beta, "Will");
  // Every node gets picture 1, so Place::Picture has an icon to press on.
  for (TreeNode* node : {root, alpha, lease, deed, beta}) node->setImageIndex(1);
  shown.form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&shown.form));
  Click(tree, root);
  Click(tree, alpha);
  Click(tree, lease);
  QCOMPARE(tree.Selected(), lease);

  // A leaf's indentation exists only on a leaf, so that row aims at Deed under the open Alpha
  // instead of at beta.
  const QModelIndex target = items.IndexOf(place == Place::LeafIndentation ? deed : beta);
  const QPoint at = PointAt(tree, target, place);
  QVERIFY(tree.viewport()->rect().contains(at));
  // Beside a label the point is still on the node's row; below the nodes it is on none.
  if (place == Place::RightOfLabel) QCOMPARE(tree.indexAt(at), target);
  if (place == Place::BelowTheNodes) QVERIFY(!tree.indexAt(at).isValid());

  // The effects are checked right after the press. The selection is checked again after the
  // release, which must change nothing.
  QTest::mousePress(tree.viewport(), button, {}, at);
  QCOMPARE(CaptionOf(tree.Selected()), selected);
  QCOMPARE(tree.isExpanded(items.IndexOf(beta)), betaOpen);
  QCOMPARE(tree.isExpanded(items.IndexOf(alpha)), alphaOpen);
  QTest::mouseRelease(tree.viewport(), button, {}, at);
  QCOMPARE(CaptionOf(tree.Selected()), selected);
}

// A press on a label selects that node; moving on with the button held selects nothing,
// neither another node nor, over empty space, none.
void TestTreeView::draggingSelectsNothing() {
  TreeView tree;
  TreeNode* root = tree.Items().AddFirst("root");
  TreeNode* child = tree.Items().AddChild(root, "child");
  tree.expandAll();
  tree.resize(300, 300);
  tree.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tree));
  const QPoint start = tree.LabelRect(tree.Items().IndexOf(root)).center();

  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, start);
  QCOMPARE(tree.Selected(), root);
  QTest::mouseMove(tree.viewport(), tree.LabelRect(tree.Items().IndexOf(child)).center());
  QCOMPARE(tree.Selected(), root);
  // (150, 250) lies below both rows of the 300-pixel-high view, on no node.
  QTest::mouseMove(tree.viewport(), QPoint(150, 250));
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(150, 250));
  QCOMPARE(tree.Selected(), root);
}

// The highlight lies behind the caption, as wide as the caption and a little room: neither
// the branch area nor the rest of the row takes it.
void TestTreeView::selectionFillsTheLabelOnly() {
  TreeView tree;
  TreeNode* root = tree.Items().AddFirst("Zembra Dokvane");
  TreeNode* child = tree.Items().AddChild(root, "child");
  tree.resize(300, 300);
  tree.show();
  // Activating the window makes the Active palette roles the ones drawn, which the colour checks
  // below compare against.
  QApplication::setActiveWindow(&tree);
  QVERIFY(QTest::qWaitForWindowActive(&tree));
  Click(tree, root);
  QCOMPARE(tree.Selected(), root);
  // The focus frame goes to another node, so only the fill is drawn round the caption.
  tree.selectionModel()->setCurrentIndex(tree.Items().IndexOf(child),
                                         QItemSelectionModel::NoUpdate);

  const QRect label = tree.LabelRect(tree.Items().IndexOf(root));
  const int caption = tree.fontMetrics().horizontalAdvance(QStringLiteral("Zembra Dokvane"));
  QVERIFY2(label.width() >= caption && label.width() <= caption + 8,
           qPrintable(QStringLiteral("label %1 wide, caption %2").arg(label.width()).arg(caption)));

  const QImage drawn = tree.viewport()->grab().toImage();
  const QColor highlight = tree.palette().color(QPalette::Active, QPalette::Highlight);
  const QColor base = tree.palette().color(QPalette::Active, QPalette::Base);
  const int y = label.center().y();
  // Both edges of the label carry the highlight. Three pixels past its right edge and near the
  // viewport's right edge show the base colour, and x = 1 lies in the branch area.
  QCOMPARE(drawn.pixelColor(label.left(), y), highlight);
  QCOMPARE(drawn.pixelColor(label.right(), y), highlight);
  QCOMPARE(drawn.pixelColor(label.right() + 3, y), base);
  QCOMPARE(drawn.pixelColor(tree.viewport()->width() - 5, y), base);
  QCOMPARE(drawn.pixelColor(1, label.top() + 1), base);  // the branch area
}

void TestTreeView::doubleClickRaisesTheEvent_data() {
  QTest::addColumn<Place>("place");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("events");
  QTest::addColumn<bool>("openWhenRaised");
  QTest::addColumn<bool>("selects");

  // A left double-click raises the event once wherever it lands, even on empty space. The right
  // button raises none.
  QTest::newRow("over empty space")
      << Place::BelowTheNodes << Qt::LeftButton << 1 << false << false;
  QTest::newRow("beside a label") << Place::RightOfLabel << Qt::LeftButton << 1 << false << false;
  // Only on the label is the root already open when the handler runs. On the expand button it has
  // opened and shut again by then.
  QTest::newRow("over a node, after it opens")
      << Place::Label << Qt::LeftButton << 1 << true << true;
  QTest::newRow("on the expand button, opened and shut again")
      << Place::ExpandButton << Qt::LeftButton << 1 << false << false;
  QTest::newRow("right button") << Place::Label << Qt::RightButton << 0 << false << false;
}

void TestTreeView::doubleClickRaisesTheEvent() {
  QFETCH(Place, place);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, events);
  QFETCH(bool, openWhenRaised);
  QFETCH(bool, selects);

  TreeView tree;
  TreeNode* root = tree.Items().AddFirst("root");
  tree.Items().AddChild(root, "child");
  tree.resize(300, 300);
  tree.show();
  QVERIFY(QTest::qWaitForWindowExposed(&tree));
  const QModelIndex rootIndex = tree.Items().IndexOf(root);
  bool wasOpen = false;
  // This records whether the root is open at the moment the signal is raised, not after the
  // double-click has finished.
  connect(&tree, &TreeView::OnDblClick, this, [&] { wasOpen = tree.isExpanded(rootIndex); });
  QSignalSpy spy(&tree, &TreeView::OnDblClick);

  DoubleClick(tree.viewport(), button, PointAt(tree, rootIndex, place));

  QCOMPARE(tree.Selected(), selects ? root : nullptr);
  QCOMPARE(spy.count(), events);
  if (events == 0) return;
  // The signal's first argument is the tree that raised it.
  QCOMPARE(spy.at(0).at(0).value<QObject*>(), &tree);
  QCOMPARE(wasOpen, openWhenRaised);
}

void TestTreeView::handlerExceptionGoesToTheReporter() {
  QStringList reported;
  {
    // The handler collects each reported exception's message. The braces end the scope and the
    // tree before the comparison, so the check comes after both are gone.
    ReporterScope scope([&](std::exception_ptr error) {
      reported << QString::fromUtf8(platform::ExceptionMessage(error));
    });
    TreeView tree;
    tree.resize(200, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    connect(&tree, &TreeView::OnDblClick, this, [] { throw std::runtime_error("handler failed"); });

    // (100, 100) in an empty 200-by-200 tree is over no node, yet the event still fires and the
    // handler throws. The test expects that throw to reach the reporter exactly once.
    DoubleClick(tree.viewport(), Qt::LeftButton, QPoint(100, 100));
  }
  QCOMPARE(reported, QStringList{QStringLiteral("handler failed")});
}

void TestTreeView::looksLikeTheWindowsTree() {
  TreeView tree;
  // The 19-pixel indent matches the 19-pixel-square image drawn below, one indent step wide.
  QCOMPARE(tree.Indent(), 19);
  QVERIFY(tree.uniformRowHeights());
  QVERIFY(tree.rootIsDecorated());
  const QPalette colours = tree.palette();
  // The inactive highlight equals the active base colour, so a selection in an unfocused tree
  // shows no fill.
  QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
           colours.color(QPalette::Active, QPalette::Base));

  // A leaf's branch indicator is nothing but lines: most styles draw it empty.
  QImage image(19, 19, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QStyleOption option;
  option.initFrom(&tree);
  option.rect = image.rect();
  // Item with Sibling and no Children asks for a leaf's indicator whose line continues to a
  // sibling below.
  option.state |= QStyle::State_Item | QStyle::State_Sibling;
  QPainter painter(&image);
  tree.style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, &tree);
  painter.end();

  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) != 0;
  // More than 10 non-transparent pixels counts as lines having been drawn.
  QVERIFY2(drawn > 10, qPrintable(QStringLiteral("%1 pixels drawn").arg(drawn)));
}

QTEST_MAIN(TestTreeView)
#include "tst_TreeView.moc"
