// Every picture of the resources draws at its designed size; the panel's two are opaque.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void drawsAtItsSize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    for (const char* name : {"ImageList1_0", "ImageList1_1", "ImageList1_2", "ImageList1_3",
                             "ImageList2_0", "ImageList2_1", "ImageList2_2", "ImageList2_3"})
      QTest::newRow(name) << QString(":/images/%1.svg").arg(name) << QSize(16, 16) << false;
    QTest::newRow("program icon") << ":/images/program-icon.svg" << QSize(32, 32) << false;
    QTest::newRow("panel books") << ":/images/panel-books.svg" << QSize(16, 16) << true;
    QTest::newRow("panel hand") << ":/images/panel-hand.svg" << QSize(17, 16) << true;
  }
  void drawsAtItsSize() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    // A missing resource or a file that does not parse leaves the renderer invalid, and the row
    // stops here before any drawing.
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    QImage image(size, QImage::Format_ARGB32);
    // The image starts fully transparent, so a pixel reaches alpha 255 only where the picture
    // paints it solid.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Only pixels with alpha exactly 255 count, so the half-covered pixels along anti-aliased
    // edges add nothing.
    int covered = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) covered += qAlpha(image.pixel(x, y)) == 255;
    // Opaque pictures must cover every pixel, for example 17 * 16 = 272 for the hand. The others
    // need more than a quarter: more than 64 of 256 at 16x16, or more than 256 of 1024 for the
    // 32x32 icon.
    if (opaque)
      QCOMPARE(covered, size.width() * size.height());
    else
      QVERIFY(covered > size.width() * size.height() / 4);
  }
};

QTEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
