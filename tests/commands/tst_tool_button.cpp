// How a tool button takes clicks: left press and release inside, never while disabled,
// never the keyboard focus, no accelerator.
#include "TestWindow.h"

#include <QtTest>

class ToolButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void click_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");

    const QPoint inside(30, 20);
    QTest::newRow("left press and release inside") << Qt::LeftButton << true << inside << 1;
    QTest::newRow("release outside") << Qt::LeftButton << true << QPoint(200, 20) << 0;
    QTest::newRow("right button") << Qt::RightButton << true << inside << 0;
    QTest::newRow("middle button") << Qt::MiddleButton << true << inside << 0;
    QTest::newRow("press while disabled") << Qt::LeftButton << false << inside << 0;
  }

  void click() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, enabled);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);

    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.RzToolButton1->setEnabled(enabled);

    QTest::mousePress(window.RzToolButton1, button, {}, QPoint(30, 20));
    QTest::mouseRelease(window.RzToolButton1, button, {}, release);
    QCOMPARE(window.close_clicks, clicks);
  }

  void pressThenDisabledGivesNoClick() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    window.RzToolButton1->setEnabled(false);
    window.RzToolButton1->setEnabled(true);
    QTest::mouseRelease(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(window.close_clicks, 0);
  }

  void neverTakesFocus() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.focusHolder->setFocus();

    QTest::mouseClick(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(window.close_clicks, 1);
    QCOMPARE(QApplication::focusWidget(), window.focusHolder);
  }

  void ampersandIsNoAccelerator() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.RzToolButton1->setCaption("&Close");

    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(window.close_clicks, 0);
  }
};

QTEST_MAIN(ToolButtonTest)
#include "tst_tool_button.moc"
