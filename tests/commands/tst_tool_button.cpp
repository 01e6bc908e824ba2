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
    QCOMPARE(window.closeClicks, clicks);
  }

  void pressThenDisabledGivesNoClick() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    window.RzToolButton1->setEnabled(false);
    window.RzToolButton1->setEnabled(true);
    QTest::mouseRelease(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(window.closeClicks, 0);
  }

  void neverTakesFocus() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.focusHolder->setFocus();

    QTest::mouseClick(window.RzToolButton1, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(window.closeClicks, 1);
    QCOMPARE(QApplication::focusWidget(), window.focusHolder);
  }

  void ampersandIsNoAccelerator() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.RzToolButton1->setCaption("&Close");

    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(window.closeClicks, 0);
  }

  // A disabled button draws its own picture in the disabled rendering (no grey picture of
  // its own): the picture's dark shape in the shadow colour over the same shape in the
  // highlight colour, one pixel down and to the right, light fills dropped; and its caption
  // in the shadow colour, that of the toolbar's groove. Enabled, both are drawn as they are.
  void disabledLook_data() {
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << true;
    QTest::newRow("disabled") << false;
  }

  void disabledLook() {
    QFETCH(bool, enabled);
    // The left half a light fill, the right half a dark one: 8 by 16 pixels each.
    const QColor lightFill("#ffe060");
    const QColor darkFill("#000080");
    QTemporaryDir dir;
    const QString picture = dir.filePath("halves.svg");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                       "<rect width='8' height='16' fill='%1'/>"
                       "<rect x='8' width='8' height='16' fill='%2'/></svg>")
                   .arg(lightFill.name(), darkFill.name())
                   .toUtf8());
    file.close();

    TestWindow window;
    window.ImageList2->setPictures({picture, picture, picture});
    window.acOpen->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Inside the frame that a button draws while the pointer is over it.
    const QImage look =
        window.RzToolButton2->grab(window.RzToolButton2->rect().adjusted(1, 1, -1, -1)).toImage();
    const QPalette& palette = window.RzToolButton2->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Light);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Dark);
    const QColor ground = look.pixelColor(0, 0);

    // The picture ends at the last row holding a colour of it or of its highlight; the
    // caption lies below.
    int pictureBottom = -1;
    for (int y = 0; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x)
        if (QList<QColor>{lightFill, darkFill, highlight}.contains(look.pixelColor(x, y)))
          pictureBottom = y;
    QVERIFY(pictureBottom > 0);
    QMap<QString, int> colours;
    for (int y = 0; y <= pictureBottom; ++y)
      for (int x = 0; x < look.width(); ++x) ++colours[look.pixelColor(x, y).name()];
    const int area = look.width() * (pictureBottom + 1);
    // Disabled, the highlight shows only beside and below the shadow's shape: 16 + 8 - 1.
    const QMap<QString, int> expected =
        enabled
            ? QMap<QString, int>{{ground.name(), area - 256},
                                 {lightFill.name(), 128},
                                 {darkFill.name(), 128}}
            : QMap<QString, int>{
                  {ground.name(), area - 128 - 23}, {shadow.name(), 128}, {highlight.name(), 23}};
    QCOMPARE(colours, expected);

    // Caption pixels blend the pen with the ground, so the darkest one is about the pen.
    int darkest = 255;
    for (int y = pictureBottom + 1; y < look.height(); ++y)
      for (int x = 0; x < look.width(); ++x)
        darkest = std::min(darkest, look.pixelColor(x, y).lightness());
    const QColor pen = enabled ? palette.color(QPalette::ButtonText) : shadow;
    QVERIFY2(std::abs(darkest - pen.lightness()) <= 4, qPrintable(QString::number(darkest)));
  }
};

QTEST_MAIN(ToolButtonTest)
#include "tst_tool_button.moc"
