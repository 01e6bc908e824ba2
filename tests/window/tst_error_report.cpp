// The default error report: its caption rule, its full-stop rule and the box itself, its
// width and its place.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "ErrorReport.h"

class TestErrorReport : public QObject {
  Q_OBJECT

 private slots:
  void titleRule_data() {
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<QString>("title");
    QTest::newRow("program") << "/opt/lib/Zembra_Dokvane_Viewer"
                             << "Zembra_dokvane_viewer";
    QTest::newRow("cut at first dot") << "/x/My.Viewer.bin"
                                      << "My";
    QTest::newRow("first kept lower") << "/x/zEBRA"
                                      << "zebra";
    QTest::newRow("dot in folder ignored") << "/a.b/Viewer"
                                           << "Viewer";
    QTest::newRow("no folder") << "VIEWER.EXE"
                               << "Viewer";
    QTest::newRow("empty") << ""
                           << "";
  }

  void titleRule() {
    QFETCH(QString, exePath);
    QFETCH(QString, title);
    QCOMPARE(platform::ApplicationTitle(exePath.toStdString()), title);
  }

  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "File not found"
                            << "File not found.";
    QTest::newRow("digit") << "I/O error 32"
                           << "I/O error 32.";
    QTest::newRow("question") << "Why?"
                              << "Why?.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("bracket") << "(x)"
                             << "(x)";
    QTest::newRow("non-ascii") << u8"Fehler ä" << u8"Fehler ä.";
    QTest::newRow("empty") << ""
                           << "";
  }

  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::WithFullStop(message), shown);
  }

  void showsAModalCriticalBoxWithOneOk() {
    const Seen seen = Report("Zembra_dokvane_viewer", nullptr);
    QCOMPARE(seen.caption, QString("Zembra_dokvane_viewer"));
    QCOMPARE(seen.text, QString("File access denied."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.modal);
  }

  // However short the message, the box leaves the title bar room for the whole caption in
  // a bold face and, beside it, at least four buttons as wide as a line is high.
  void isWideEnoughForItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("program") << "Zembra_dokvane_viewer";
    QTest::newRow("long name") << "Zembra_dokvane_viewer_with_a_much_longer_program_name";
  }

  void isWideEnoughForItsCaption() {
    QFETCH(QString, caption);
    const Seen seen = Report(caption, nullptr);
    QFont bold = seen.font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QVERIFY2(seen.size.width() >= metrics.horizontalAdvance(caption) + 4 * metrics.height(),
             qPrintable(QString::number(seen.size.width())));
  }

  // Centred on the screen while the owner isn't on screen yet, on the owner once it is.
  // The frame isn't known beforehand here, so the box's own size is centred and its frame
  // starts there.
  void isCentredOnItsOwnerOrTheScreen_data() {
    QTest::addColumn<bool>("ownerShown");
    QTest::newRow("owner not shown yet") << false;
    QTest::newRow("owner on screen") << true;
  }

  void isCentredOnItsOwnerOrTheScreen() {
    QFETCH(bool, ownerShown);
    QWidget owner;
    owner.setGeometry(40, 30, 550, 550);
    if (ownerShown) {
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    const Seen seen = Report("Zembra_dokvane_viewer", &owner);
    const QRect area =
        ownerShown ? owner.frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(seen.place, QPoint(area.x() + (area.width() - seen.size.width()) / 2,
                                area.y() + (area.height() - seen.size.height()) / 2));
    QCOMPARE(seen.parent, ownerShown ? &owner : nullptr);
  }

 private:
  // What the box showed while it was up.
  struct Seen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
    QFont font;
    QPoint place;
    QSize size;
    QWidget* parent = nullptr;
  };

  // Reports an error with the caption and owner, looks at the box and presses its OK.
  Seen Report(const QString& caption, QWidget* owner) {
    Seen seen;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seen = {box->windowTitle(),
              box->text(),
              box->icon(),
              int(box->buttons().size()),
              box->windowModality() == Qt::ApplicationModal,
              box->font(),
              box->pos(),
              box->size(),
              box->parentWidget()};
      box->button(QMessageBox::Ok)->click();
    });
    platform::ShowErrorReport(std::make_exception_ptr(std::runtime_error("File access denied")),
                              caption, owner);
    return seen;
  }
};

QTEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
