// The library tree's captions on screen: each on one row whatever the name holds.
#include "TreeView.h"

#include <QFontMetrics>
#include <QTest>

using platform::TreeNode;
using platform::TreeView;

class TestTreeCaptions : public QObject {
  Q_OBJECT

 private slots:
  void captionShowsOnOneRow_data();
  void captionShowsOnOneRow();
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

QTEST_MAIN(TestTreeCaptions)
#include "tst_TreeCaptions.moc"
