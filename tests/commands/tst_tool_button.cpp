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

  // A disabled button draws its own picture in the disabled rendering (no grey picture of
  // its own) and its caption in the shadow colour.
  void disabledLook_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
  }

  void disabledLook() {
    QFETCH(bool, enabled);
    QTemporaryDir dir;
    const QString picture = dir.filePath("red.svg");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
               "<rect width='16' height='16' fill='#ff0000'/></svg>");
    file.close();

    TestWindow window;
    window.ImageList2->setPictures({picture, picture, picture});
    window.acOpen->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage look = window.RzToolButton2->grab().toImage();

    const QColor drawn = window.ImageList2->Icon(2)
                             .pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled)
                             .toImage()
                             .pixelColor(8, 8);
    int picture_pixels = 0;
    int picture_bottom = 0;
    for (int y = 0; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x)
        if (look.pixelColor(x, y) == drawn) {
          ++picture_pixels;
          picture_bottom = y;
        }
    QVERIFY(picture_pixels >= 16 * 16);

    // Caption pixels blend the text colour with the background, so the darkest one below
    // the picture tells the text colour: dark when enabled, the shadow colour when disabled.
    int darkest = 255;
    for (int y = picture_bottom + 1; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x)
        darkest = std::min(darkest, look.pixelColor(x, y).lightness());
    const QPalette& palette = window.RzToolButton2->palette();
    const int shadow = palette.color(QPalette::Disabled, QPalette::Dark).lightness();
    QVERIFY(darkest < palette.color(QPalette::Window).lightness());
    if (enabled)
      QVERIFY(darkest < shadow);
    else
      QVERIFY(darkest >= shadow);
  }
};

QTEST_MAIN(ToolButtonTest)
#include "tst_tool_button.moc"
