// The toolbar's arrangement of its controls, and the tool buttons' size rule.
#include "TestWindow.h"

#include <QFontMetrics>
#include <QScreen>
#include <QtTest>

namespace {

// "name left-right top height" of each control the toolbar shows, left to right.
QStringList Placements(const TestWindow& window) {
  // Built in the same format as Place, so the two string lists compare entry by entry.
  QStringList placements;
  for (const QString& name : window.RzToolbar1->ToolbarControls()) {
    auto* control = window.findChild<QWidget*>(name);
    // Controls hidden relative to the toolbar are left out, which is why "hidden controls take no
    // place" has no entry for Open Form.
    if (!control->isVisibleTo(window.RzToolbar1)) continue;
    const QRect r = control->geometry();
    // The second number is the right edge, left + width: left 4 and width 60 give "4-64".
    placements << QStringLiteral("%1 %2-%3 top %4 height %5")
                      .arg(name)
                      .arg(r.left())
                      .arg(r.left() + r.width())
                      .arg(r.top())
                      .arg(r.height());
  }
  return placements;
}

// Place("RzSpacer2", 64, 8, 10, 25) gives "RzSpacer2 64-72 top 10 height 25".
QString Place(const QString& name, int left, int width, int top, int height) {
  return QStringLiteral("%1 %2-%3 top %4 height %5")
      .arg(name)
      .arg(left)
      .arg(left + width)
      .arg(top)
      .arg(height);
}

// The rule under test: the caption's advance in the window's font plus 8, but never below 60; an
// advance of 54 gives 62, one of 40 gives 60.
int CaptionRuleWidth(const QString& caption) {
  TestWindow window;
  return std::max(60, QFontMetrics(window.font()).horizontalAdvance(caption) + 8);
}

}  // namespace

class ToolbarLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The expected pixel positions hold only at 96 dots per inch and in this font; a failure here
    // stops every test function.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    QCOMPARE(QFontInfo(TestWindow().font()).family(), QStringLiteral("Liberation Sans"));
  }

  void arrangement_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("instructions");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("height");

    // Button widths come from the captions in the window's font; at the metrics the
    // toolbar was designed with they are 60, 62 and 60.
    const int wo = CaptionRuleWidth("Open Form");
    const int wi = CaptionRuleWidth("Instructions");
    const int wc = CaptionRuleWidth("Close");
    // Traced: Open Form at the left margin 4, spacer2 8 wide after it, spacer1 343 wide at 12 +
    // wo, and Close at 12 + wo + 343 = 355 + wo.
    const QStringList asRun = {
        Place("RzToolButton2", 4, wo, 2, 40), Place("RzSpacer2", 4 + wo, 8, 10, 25),
        Place("RzSpacer1", 12 + wo, 343, 10, 25), Place("RzToolButton1", 355 + wo, wc, 2, 40)};
    // 542 and 900 give the same list: the spacer keeps 343 and does not stretch to fill a wider
    // toolbar.
    QTest::newRow("instructions hidden") << 542 << false << true << asRun << 44;
    QTest::newRow("wider toolbar changes nothing") << 900 << false << true << asRun << 44;
    QTest::newRow("instructions visible")
        << 550 << true << true
        << QStringList{Place("RzToolButton2", 4, wo, 2, 40), Place("RzSpacer2", 4 + wo, 8, 10, 25),
                       Place("RzToolButton3", 12 + wo, wi, 2, 40),
                       Place("RzSpacer1", 12 + wo + wi, 343, 10, 25),
                       Place("RzToolButton1", 355 + wo + wi, wc, 2, 40)}
        << 44;
    // With Open Form hidden, spacer2 starts at the margin 4, and everything after it shifts left
    // by wo.
    QTest::newRow("hidden controls take no place")
        << 542 << false << false
        << QStringList{Place("RzSpacer2", 4, 8, 10, 25), Place("RzSpacer1", 12, 343, 10, 25),
                       Place("RzToolButton1", 355, wc, 2, 40)}
        << 44;
    // Rows are 40 high below the top margin; each control is centred in its row.
    QTest::newRow("too narrow wraps")
        << 300 << true << true
        << QStringList{Place("RzToolButton2", 4, wo, 2, 40), Place("RzSpacer2", 4 + wo, 8, 10, 25),
                       Place("RzToolButton3", 12 + wo, wi, 2, 40),
                       Place("RzSpacer1", 4, 343, 50, 25), Place("RzToolButton1", 4, wc, 82, 40)}
        << 124;
  }

  void arrangement() {
    QFETCH(int, width);
    QFETCH(bool, instructions);
    QFETCH(bool, open);
    QFETCH(QStringList, expected);
    QFETCH(int, height);

    TestWindow window;
    window.acInstructions->setVisible(instructions);
    window.acOpen->setVisible(open);
    window.resize(width, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The toolbar spans the window's full width, so the window width set per row is the width the
    // layout works in.
    QCOMPARE(window.RzToolbar1->width(), width);
    QCOMPARE(Placements(window), expected);
    QCOMPARE(window.RzToolbar1->height(), height);
  }

  // Each change must re-arrange at once, with no wait. Spacer2 at 20 puts spacer1 at 4 + openWidth
  // + 20. Showing Instructions pushes it right by that button's width, and a long caption widens
  // Open Form, with spacer2 following its right edge.
  void rearrangesWhenAControlChanges() {
    TestWindow window;
    window.resize(542, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const int openWidth = window.RzToolButton2->width();
    window.RzSpacer2->setWidth(20);
    QCOMPARE(window.RzSpacer1->x(), 24 + openWidth);
    window.acInstructions->setVisible(true);
    QCOMPARE(window.RzSpacer1->x(), 24 + openWidth + window.RzToolButton3->width());
    window.acOpen->setCaption(QString(40, 'W'));
    QCOMPARE(window.RzSpacer2->x(), 4 + window.RzToolButton2->width());
  }

  void buttonWidth_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Open Form") << "Open Form";
    QTest::newRow("Instructions") << "Instructions";
    QTest::newRow("long caption") << "A caption far wider than sixty";
    // Thirty ampersands are measured as plain text, so the width follows all thirty glyphs.
    QTest::newRow("ampersand is plain text") << "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";
  }

  void buttonWidth() {
    QFETCH(QString, caption);
    TestWindow window;
    window.RzToolButton1->setCaption(caption);

    const int text = QFontMetrics(window.font()).horizontalAdvance(caption);
    QCOMPARE(window.RzToolButton1->width(), std::max(60, text + 8));
    QCOMPARE(window.RzToolButton1->height(), 40);
    // Ties the rule to the designed metrics, but only when "Instructions" measures 54 here.
    if (caption == "Instructions" && text + 8 == 62) QCOMPARE(window.RzToolButton1->width(), 62);
  }
};

// Supplies main with a QApplication and runs each private slot, each data function before its
// test.
QTEST_MAIN(ToolbarLayoutTest)
#include "tst_toolbar_layout.moc"
