// The default error report: its caption rule, its full-stop rule and the box itself.
#include <QMessageBox>
#include <QPushButton>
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
    QTest::newRow("program") << "/opt/lib/Zembra_Dokvane_Viewer" << "Zembra_dokvane_viewer";
    QTest::newRow("cut at first dot") << "/x/My.Viewer.bin" << "My";
    QTest::newRow("first kept lower") << "/x/zEBRA" << "zebra";
    QTest::newRow("dot in folder ignored") << "/a.b/Viewer" << "Viewer";
    QTest::newRow("no folder") << "VIEWER.EXE" << "Viewer";
    QTest::newRow("empty") << "" << "";
  }

  void titleRule() {
    QFETCH(QString, exePath);
    QFETCH(QString, title);
    QCOMPARE(platform::ApplicationTitle(exePath.toStdString()), title);
  }

  void fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "File not found" << "File not found.";
    QTest::newRow("digit") << "I/O error 32" << "I/O error 32.";
    QTest::newRow("question") << "Why?" << "Why?.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("bracket") << "(x)" << "(x)";
    QTest::newRow("non-ascii") << u8"Fehler ä" << u8"Fehler ä.";
    QTest::newRow("empty") << "" << "";
  }

  void fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(platform::WithFullStop(message), shown);
  }

  void showsAModalCriticalBoxWithOneOk() {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      modal = box->windowModality() == Qt::ApplicationModal;
      box->button(QMessageBox::Ok)->click();
    });
    platform::ShowErrorReport(std::make_exception_ptr(std::runtime_error("File access denied")),
                              "Zembra_dokvane_viewer", nullptr);
    QCOMPARE(caption, QString("Zembra_dokvane_viewer"));
    QCOMPARE(text, QString("File access denied."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
  }
};

QTEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
