// The library tree's captions on screen: each on one row whatever the name holds, drawn
// whole, and a horizontal scroll bar when one runs past the right edge.
#include "TreeFixture.h"
#include "TreeView.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

using platform::TreeNode;
using platform::TreeView;

namespace {

const QByteArray kLongCaption =
    "Zoning applications for the extension of the north wing of the old town hall, with the "
    "objections of the neighbours";

// The root holding a folder of the given documents, the root open; pictures as the window
// has them.
struct FolderTree {
  explicit FolderTree(const QByteArrayList& documents)
      : shown(ColourPictures(pictures, {Qt::red, Qt::green, Qt::blue, Qt::yellow})),
        tree(*shown.tree) {
    root = tree.Items().AddFirst("Zembra Dokvane");
    folder = tree.Items().AddChild(root, "Forms");
    folder->setImageIndex(2);
    for (const QByteArray& document : documents)
      tree.Items().AddChild(folder, document.toStdString())->setImageIndex(1);
    tree.expand(tree.Items().IndexOf(root));
    shown.form.show();
    if (!QTest::qWaitForWindowExposed(&shown.form)) qWarning("tree not exposed");
  }
  QModelIndex Index(const TreeNode* node) const { return tree.Items().IndexOf(node); }

  TempFolder pictures;
  TreeWithPictures shown;
  TreeView& tree;
  TreeNode* root;
  TreeNode* folder;
};

}  // namespace

class TestTreeCaptions : public QObject {
  Q_OBJECT

 private slots:
  void captionShowsOnOneRow_data();
  void captionShowsOnOneRow();
  void captionsAreDrawnWhole_data();
  void captionsAreDrawnWhole();
  void selectingKeepsTheTreeScrolledSideways_data();
  void selectingKeepsTheTreeScrolledSideways();
};

// What the tree shows for a caption's bytes: control characters and line or paragraph
// separators stand in as U+FFFD, as bytes that are not UTF-8 do; the node keeps its bytes.
void TestTreeCaptions::captionShowsOnOneRow_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("shown");

  QTest::newRow("a newline") << QByteArray("Living\nWill") << QStringLiteral("Living\uFFFDWill");
  QTest::newRow("a carriage return and a newline")
      << QByteArray("a\r\nb") << QStringLiteral("a\uFFFD\uFFFDb");
  QTest::newRow("a tab") << QByteArray("a\tb") << QStringLiteral("a\uFFFDb");
  QTest::newRow("another control character first")
      << QByteArray("\x01x") << QStringLiteral("\uFFFDx");
  QTest::newRow("delete") << QByteArray("a\x7f") << QStringLiteral("a\uFFFD");
  QTest::newRow("the next-line control, U+0085")
      << QByteArray("a\xc2\x85z") << QStringLiteral("a\uFFFDz");
  QTest::newRow("a line separator, U+2028")
      << QByteArray("a\xe2\x80\xa8z") << QStringLiteral("a\uFFFDz");
  QTest::newRow("a paragraph separator, U+2029")
      << QByteArray("a\xe2\x80\xa9z") << QStringLiteral("a\uFFFDz");
  QTest::newRow("bytes that are not UTF-8") << QByteArray("Caf\xe9") << QStringLiteral("Caf\uFFFD");
  QTest::newRow("letters, spaces, dashes and marks stay")
      << QByteArray("R\xc3\xa9sum\xc3\xa9 \xe2\x80\x93 draft 2.0")
      << QStringLiteral("R\u00E9sum\u00E9 \u2013 draft 2.0");
}

void TestTreeCaptions::captionShowsOnOneRow() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, shown);
  TreeView tree;
  const TreeNode* node = tree.Items().AddFirst(bytes.toStdString());

  QCOMPARE(QByteArray::fromStdString(node->Text()), bytes);
  const QString text = tree.Items().IndexOf(node).data().toString();
  QCOMPARE(text, shown);
  // Laid out with line breaks honoured, the caption still takes one line.
  const QFontMetrics metrics(tree.font());
  QCOMPARE(
      metrics.boundingRect(QRect(0, 0, 10000, 1000), Qt::AlignLeft, text).height(),
      metrics.boundingRect(QRect(0, 0, 10000, 1000), Qt::AlignLeft, QStringLiteral("x")).height());
}

void TestTreeCaptions::captionsAreDrawnWhole_data() {
  QTest::addColumn<QByteArrayList>("documents");
  QTest::addColumn<bool>("folderOpen");
  QTest::addColumn<bool>("scrolls");

  QTest::newRow("short captions") << QByteArrayList{"Lease", "Will"} << true << false;
  QTest::newRow("a caption past the right edge")
      << QByteArrayList{"Lease", kLongCaption} << true << true;
  QTest::newRow("that caption in a closed branch")
      << QByteArrayList{"Lease", kLongCaption} << false << false;
}

// A caption is drawn whole, and the scroll bar reaches exactly to the end of the widest
// one shown.
void TestTreeCaptions::captionsAreDrawnWhole() {
  QFETCH(QByteArrayList, documents);
  QFETCH(bool, folderOpen);
  QFETCH(bool, scrolls);
  FolderTree shown(documents);
  TreeView& tree = shown.tree;
  tree.setExpanded(shown.Index(shown.folder), folderOpen);
  QCoreApplication::processEvents();

  const QFontMetrics metrics(tree.font());
  int widest = 0;
  for (int i = 0; folderOpen && i < shown.folder->Count(); ++i) {
    const TreeNode* node = shown.folder->Item(i);
    const QRect label = tree.LabelRect(shown.Index(node));
    const int caption = metrics.horizontalAdvance(QString::fromStdString(node->Text()));
    QVERIFY2(
        label.width() >= caption && label.width() <= caption + 8,
        qPrintable(QStringLiteral("label %1 wide, caption %2").arg(label.width()).arg(caption)));
    widest = std::max(widest, label.right() + 1);
  }
  QScrollBar& bar = *tree.horizontalScrollBar();
  QCOMPARE(bar.maximum(), std::max(0, widest - tree.viewport()->width()));
  QCOMPARE(bar.isVisible(), scrolls);
  if (!scrolls) return;

  bar.setValue(bar.maximum());
  const QRect end = tree.LabelRect(shown.Index(shown.folder->Item(1)));
  QCOMPARE(end.right() + 1, tree.viewport()->width());
  // Wide enough again, the tree loses its scroll bar.
  shown.shown.form.resize(widest + 100, 300);
  tree.resize(widest + 100, 300);
  QTRY_VERIFY(!bar.isVisible());
}

void TestTreeCaptions::selectingKeepsTheTreeScrolledSideways_data() {
  QTest::addColumn<bool>("byClick");
  QTest::addColumn<bool>("keepsScroll");
  QTest::newRow("a click on the long caption, in view") << true << true;
  QTest::newRow("the Home key, to the root, out of view") << false << false;
}

// Scrolled to the end of the long caption, a click on it keeps the tree where it is; a
// node whose label lies out of view brings the tree back to its left edge.
void TestTreeCaptions::selectingKeepsTheTreeScrolledSideways() {
  QFETCH(bool, byClick);
  QFETCH(bool, keepsScroll);
  FolderTree shown({"Lease", kLongCaption});
  TreeView& tree = shown.tree;
  tree.setAutoExpand(true);
  tree.expand(shown.Index(shown.folder));
  Click(tree, shown.folder->Item(0));
  QScrollBar& bar = *tree.horizontalScrollBar();
  bar.setValue(bar.maximum());
  const int end = bar.value();
  QVERIFY(!tree.LabelRect(shown.Index(shown.root)).intersects(tree.viewport()->rect()));

  const TreeNode* longNode = shown.folder->Item(1);
  if (byClick)
    Click(tree, longNode);
  else
    QTest::keyClick(&tree, Qt::Key_Home);

  QCOMPARE(tree.Selected(), byClick ? longNode : shown.root);
  QCOMPARE(bar.value(), keepsScroll ? end : 0);
}

QTEST_MAIN(TestTreeCaptions)
#include "tst_TreeCaptions.moc"
