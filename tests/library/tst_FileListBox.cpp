// The hidden file list on real folders: which names it lists, in which order, and how
// it fails on a folder it can't read.
#include "FileListBox.h"
#include "InOutError.h"
#include "TempFolder.h"

#include <QDir>
#include <QTest>

#include <unistd.h>

using platform::FileListBox;

namespace {

// Copies each item's bytes into a QByteArray, one for one, so that QCOMPARE can print the lists
// and compare names that are not valid UTF-8 byte for byte.
QByteArrayList Names(const std::vector<std::string>& items) {
  QByteArrayList names;
  for (const std::string& item : items) names << QByteArray::fromStdString(item);
  return names;
}

}  // namespace

// QtTest runs each private slot as a test function, and each slot ending in _data fills the rows
// for the slot of the same name without that suffix.
class TestFileListBox : public QObject {
  Q_OBJECT

 private slots:
  void listsMatchingPlainFilesInOrder_data();
  void listsMatchingPlainFilesInOrder();
  void unreadableFolderRaisesInOutError_data();
  void unreadableFolderRaisesInOutError();
};

void TestFileListBox::listsMatchingPlainFilesInOrder_data() {
  QTest::addColumn<QString>("mask");
  QTest::addColumn<QByteArrayList>("files");
  QTest::addColumn<QByteArrayList>("folders");
  QTest::addColumn<QByteArrayList>("expected");

  const QString documents = QStringLiteral("*.pdf;*.xls");
  // "b.pdf", "a.xls", "C.PDF" come out as a, b, C: the order ignores case and does not group names
  // by which pattern matched them.
  QTest::newRow("case-insensitive order, both patterns merged")
      << documents << QByteArrayList{"b.pdf", "a.xls", "C.PDF"} << QByteArrayList{}
      << QByteArrayList{"a.xls", "b.pdf", "C.PDF"};
  QTest::newRow("extension case ignored")
      << documents << QByteArrayList{"A.Pdf", "B.XLS", "c.pDF"} << QByteArrayList{}
      << QByteArrayList{"A.Pdf", "B.XLS", "c.pDF"};
  // ".pdf" matches the pattern but counts as hidden by its leading dot; "x.pdf" and ".y.xls" match
  // too but are folders, so only "ok.pdf" is listed.
  QTest::newRow("hidden names and folders left out")
      << documents << QByteArrayList{".hidden.pdf", ".pdf", "ok.pdf"}
      << QByteArrayList{"x.pdf", ".y.xls"} << QByteArrayList{"ok.pdf"};
  // "b.pdfx", "c.pdf.bak", "d.xlsx" and "pdf" show that a name must end in exactly ".pdf" or
  // ".xls" to match, not merely contain it.
  QTest::newRow("other types left out")
      << documents << QByteArrayList{"a.doc", "b.pdfx", "c.pdf.bak", "d.xlsx", "e.pdf", "pdf"}
      << QByteArrayList{} << QByteArrayList{"e.pdf"};
  QTest::newRow("further dots kept")
      << documents << QByteArrayList{"Will.final.pdf", "Lease.xls", "Lease.pdf"} << QByteArrayList{}
      << QByteArrayList{"Lease.pdf", "Lease.xls", "Will.final.pdf"};
  QTest::newRow("name not valid UTF-8 kept byte for byte")
      << documents << QByteArrayList{"caf\xe9.pdf", "b.pdf"} << QByteArrayList{}
      << QByteArrayList{"b.pdf", "caf\xe9.pdf"};
  QTest::newRow("nothing matches")
      << documents << QByteArrayList{"notes.txt"} << QByteArrayList{"sub"} << QByteArrayList{};
  QTest::newRow("one pattern") << QStringLiteral("*.xls") << QByteArrayList{"a.pdf", "b.XLS"}
                               << QByteArrayList{} << QByteArrayList{"b.XLS"};
}

// The mask is set before the folder, and each row checks the items, that the listing leaves the
// process's current directory where it was, and that the list is never shown.
void TestFileListBox::listsMatchingPlainFilesInOrder() {
  QFETCH(QString, mask);
  QFETCH(QByteArrayList, files);
  QFETCH(QByteArrayList, folders);
  QFETCH(QByteArrayList, expected);

  TempFolder folder;
  for (const QByteArray& file : files) folder.File(file.toStdString());
  for (const QByteArray& sub : folders) folder.Folder(sub.toStdString());
  const QString currentBefore = QDir::currentPath();

  FileListBox list;
  list.setMask(mask);
  list.setDirectory(folder.Path());

  QCOMPARE(Names(list.Items()), expected);
  QCOMPARE(QDir::currentPath(), currentBefore);
  QVERIFY(list.isHidden());
}

void TestFileListBox::unreadableFolderRaisesInOutError_data() {
  QTest::addColumn<QByteArray>("folder");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("message");

  QTest::newRow("missing folder") << QByteArray("missing/") << 2 << "File not found";
  QTest::newRow("file in place of the folder") << QByteArray("plain.pdf/") << 2 << "File not found";
  // A 300-byte name is longer than Linux's 255-byte NAME_MAX, so it fails differently from a
  // missing folder, with its own code and message.
  QTest::newRow("name too long") << QByteArray(300, 'n').append('/') << 3 << "Invalid filename";
}

void TestFileListBox::unreadableFolderRaisesInOutError() {
  QFETCH(QByteArray, folder);
  QFETCH(int, code);
  QFETCH(QString, message);

  // The root is listed first, so the test can show that a failing setDirectory keeps the earlier
  // items rather than clearing them.
  TempFolder root;
  root.File("plain.pdf");
  root.File("kept.pdf");
  FileListBox list;
  list.setMask(QStringLiteral("*.pdf;*.xls"));
  list.setDirectory(root.Path());

  // Reaching QFAIL means setDirectory returned normally; an exception of another type escapes this
  // catch and fails the test as well.
  try {
    list.setDirectory(root.Path() + folder.toStdString());
    QFAIL("no EInOutError");
  } catch (const platform::EInOutError& error) {
    QCOMPARE(error.ErrorCode, code);
    QCOMPARE(QString::fromUtf8(error.what()), message);
  }
  QCOMPARE(Names(list.Items()), (QByteArrayList{"kept.pdf", "plain.pdf"}));
}

// QTEST_MAIN supplies main. The moc include below is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestFileListBox)
#include "tst_FileListBox.moc"
