// The main window's library build and the opening of a document, on real folders: the
// tree the window shows, the error that ends a build, and what reaches the opener.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "Action.h"
#include "EventGuard.h"
#include "InOutError.h"
#include "Launcher.h"
#include "MountedFileSystem.h"
#include "QelFinddirs.h"
#include "ReadAheadSwitch.h"
#include "RecordingOpener.h"
#include "ReporterScope.h"
#include "TempFolder.h"
#include "TreePointer.h"
#include "TreeShape.h"
#include "TreeView.h"
#include "UZembraDokvane.h"

namespace {

// Paths below the program folder; one ending in "/" is a folder, "name -> target" a
// symbolic link, "name|" a FIFO, any other a file.
void Lay(const TempFolder& library, const QByteArrayList& layout) {
  for (const QByteArray& entry : layout) {
    const qsizetype arrow = entry.indexOf(" -> ");
    const QByteArray name = arrow < 0 ? entry : entry.left(arrow);
    const std::filesystem::path path = library.Path() + name.toStdString();
    if (entry.endsWith('/')) {
      std::filesystem::create_directories(path);
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    if (arrow >= 0)
      std::filesystem::create_symlink(entry.mid(arrow + 4).toStdString(), path);
    else if (entry.endsWith('|'))
      QVERIFY(mkfifo(path.string().substr(0, path.string().size() - 1).c_str(), 0644) == 0);
    else
      library.File(name.toStdString());
  }
}

// Puts a test's search hook in place and removes it again on every way out.
struct FoundHook {
  explicit FoundHook(TDirFoundEvent hook) { OnDirFound = std::move(hook); }
  ~FoundHook() { OnDirFound = nullptr; }
};

// Stops a search that records more than a thousand folders, and removes the hook again.
struct RunawayStop {
  RunawayStop() {
    OnDirFound = [this](void*, const std::string&, bool& abort) { abort = ++found > 1000; };
  }
  ~RunawayStop() { OnDirFound = nullptr; }
  int found = 0;
};

}  // namespace

class TestLibraryWindow : public QObject {
  Q_OBJECT

 private slots:
  void buildsTheTree_data();
  void buildsTheTree();
  void instructionsNodeWhileTheCommandIsVisible();
  void folderThatCannotBeEnteredEndsTheBuild();
  void foldersThatAreTheirOwnAncestorsAreListedButNotWalked();
  void folderChangedAsTheWalkReachesItShowsOneStateOrTheOther_data();
  void folderChangedAsTheWalkReachesItShowsOneStateOrTheOther();
  void opensTheSelectedDocument_data();
  void opensTheSelectedDocument();

 private:
  // A created window whose program folder is the given one, shown, so the build has run.
  static std::unique_ptr<TfrmViewerMain> ShownWindow(const TempFolder& library,
                                                     bool instructions = false) {
    auto window = std::make_unique<TfrmViewerMain>();
    window->Created();
    window->FProgramDir = library.Path();
    window->acInstructions->setVisible(instructions);
    window->show();
    return window;
  }
};

void TestLibraryWindow::buildsTheTree_data() {
  QTest::addColumn<QByteArrayList>("layout");
  QTest::addColumn<TreeShape>("tree");

  QTest::newRow("no subfolders; documents in the program folder get no node")
      << QByteArrayList{"Top.pdf"} << Tree();
  QTest::newRow("folders in locale order, case ignored")
      << QByteArrayList{"beta/b.pdf", "Alpha/a.pdf", "gamma/g.xls"}
      << Tree({Folder("Alpha", {Document("a")}), Folder("beta", {Document("b")}),
               Folder("gamma", {Document("g")})});
  QTest::newRow("documents in order, both patterns merged, captions less the extension")
      << QByteArrayList{"Forms/b.pdf",     "Forms/a.xls",     "Forms/C.PDF",
                        "Forms/Lease.xls", "Forms/Lease.pdf", "Forms/Will.final.pdf",
                        "Forms/.pdf",      "Forms/notes.txt", "Forms/pdf/"}
      << Tree({Folder("Forms", {Document("a"), Document("b"), Document("C"), Document("Lease"),
                                Document("Lease"), Document("Will.final")})});
  QTest::newRow("folders without documents and hidden folders get no node")
      << QByteArrayList{"Empty/", "Other/readme.txt", ".hidden/x.pdf", "Shown/.hidden/y.pdf"}
      << Tree();
  QTest::newRow("a folder keeps the dots of its name")
      << QByteArrayList{"Deeds 2.0/Deed.pdf"} << Tree({Folder("Deeds 2.0", {Document("Deed")})});
  QTest::newRow("deeper folders are captioned with their path below the program folder")
      << QByteArrayList{"Leases/Lease.pdf", "Leases/2024/Lease.pdf", "Archive/Old/Will.pdf",
                        "Leases/2024/Q1/Rent.xls"}
      << Tree({Folder("Archive/Old", {Document("Will")}), Folder("Leases", {Document("Lease")}),
               Folder("Leases/2024", {Document("Lease")}),
               Folder("Leases/2024/Q1", {Document("Rent")})});
  QTest::newRow("names that are not valid UTF-8 keep their bytes")
      << QByteArrayList{"Caf\xe9/R\xe9sum\xe9.pdf"}
      << Tree({Folder("Caf\xe9", {Document("R\xe9sum\xe9")})});
  QTest::newRow("names holding newlines keep their bytes")
      << QByteArrayList{"Old\nWills/Living\nWill.pdf"}
      << Tree({Folder("Old\nWills", {Document("Living\nWill")})});
  QTest::newRow("a linked folder is listed; links back to the program folder are not walked")
      << QByteArrayList{"Forms/a.pdf",
                        "sub/s.pdf",
                        "sub/deep/",
                        "sub/anc -> ..",
                        "sub/deep/back -> ../..",
                        "Shortcut -> Forms"}
      << Tree({Folder("Forms", {Document("a")}), Folder("Shortcut", {Document("a")}),
               Folder("sub", {Document("s")})});
}

// Every row also shows that the stored node is replaced: one top-level node remains.
void TestLibraryWindow::buildsTheTree() {
  QFETCH(QByteArrayList, layout);
  QFETCH(TreeShape, tree);
  TempFolder library;
  Lay(library, layout);
  // A walk that runs away is stopped, so that the row fails instead of filling memory.
  RunawayStop stop;

  auto window = ShownWindow(library);

  QCOMPARE(ShapeOf(window->LibList->Items()), tree);
  QVERIFY(window->isVisible());
}

void TestLibraryWindow::instructionsNodeWhileTheCommandIsVisible() {
  TempFolder library;
  Lay(library, {"Forms/a.pdf"});
  auto window = ShownWindow(library, true);
  QCOMPARE(ShapeOf(window->LibList->Items()),
           Tree({Document("Brevalon Forms"), Folder("Forms", {Document("a")})}));
}

// The third folder holding documents vanishes after the search records it, as if removed
// since: the build stops there, the error is reported before the window shows, and the
// window then opens with the nodes of the folders before it. Its path is too long for the
// walk to go into, so that only the listing reads it, whatever is read ahead.
void TestLibraryWindow::folderThatCannotBeEnteredEndsTheBuild() {
  TempFolder library;
  const QByteArray d = "d" + QByteArray(int(kLongestWalkedPath + 1 - library.Path().size()), 'x');
  Lay(library, {"a/1.pdf", "b/", "c/2.pdf", d + "/3.pdf", "e/4.pdf"});
  TfrmViewerMain* shown = nullptr;
  QStringList reports;
  ReporterScope scope([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const platform::EInOutError& e) {
      reports
          << QString("%1 visible=%2").arg(e.what()).arg(shown && shown->isVisible() ? "yes" : "no");
    } catch (...) {
      reports << "another error";
    }
  });
  FoundHook hook([&](void*, const std::string& path, bool&) {
    if (path == library.Path() + d.toStdString() + "/")
      std::filesystem::rename(path, library.Path() + ".d");
  });

  auto window = std::make_unique<TfrmViewerMain>();
  shown = window.get();
  window->Created();
  window->FProgramDir = library.Path();
  window->show();

  QCOMPARE(reports, QStringList{"File not found visible=no"});
  QVERIFY(window->isVisible());
  QCOMPARE(ShapeOf(window->LibList->Items()),
           Tree({Folder("a", {Document("1")}), Folder("c", {Document("2")})}));
}

// A file system of the test's own shows folders that are their own ancestors without any
// link, as a network share whose server follows its own links does: "loopA" and "loopB"
// are its root, "sub/up" too. Each is listed, with the root's documents, and none walked.
void TestLibraryWindow::foldersThatAreTheirOwnAncestorsAreListedButNotWalked() {
  if (const std::string why = MountedFileSystem::Unavailable(); !why.empty())
    QSKIP(("no file system of the test's own: " + why).c_str());
  TempFolder library;
  Lay(library, {"Forms/a.pdf", "Mounted/"});
  MountedFileSystem served("loop", library.Path() + "Mounted");
  if (!served.Mounted()) QSKIP("the test's file system could not be mounted here");
  RunawayStop stop;

  auto window = ShownWindow(library);

  QCOMPARE(
      ShapeOf(window->LibList->Items()),
      Tree({Folder("Forms", {Document("a")}), Folder("Mounted", {Document("Form")}),
            Folder("Mounted/loopA", {Document("Form")}),
            Folder("Mounted/loopB", {Document("Form")}), Folder("Mounted/sub", {Document("Deed")}),
            Folder("Mounted/sub/up", {Document("Form")})}));
}

// What a build came to: its tree, and the error it reported, if any.
QByteArray Outcome(const TreeShape& tree, const QByteArray& report = {}) {
  const std::unique_ptr<char[]> printed(toString(tree));
  return printed.get() + (report.isEmpty() ? QByteArray() : "reported: " + report + '\n');
}

void TestLibraryWindow::folderChangedAsTheWalkReachesItShowsOneStateOrTheOther_data() {
  QTest::addColumn<QByteArrayList>("add");
  QTest::addColumn<QByteArrayList>("remove");
  QTest::addColumn<QByteArrayList>("outcomes");  // each one that may come

  const TreeShape old = Folder("z/old", {Document("Old")});
  const TreeShape unchanged = Folder("z", {Document("Lease"), Document("Will")});
  QTest::newRow("a document added")
      << QByteArrayList{"z/Deed.pdf"} << QByteArrayList{}
      << QByteArrayList{
             Outcome(Tree({unchanged, old})),
             Outcome(Tree(
                 {Folder("z", {Document("Deed"), Document("Lease"), Document("Will")}), old}))};
  QTest::newRow("a document removed")
      << QByteArrayList{} << QByteArrayList{"z/Will.xls"}
      << QByteArrayList{Outcome(Tree({unchanged, old})),
                        Outcome(Tree({Folder("z", {Document("Lease")}), old}))};
  QTest::newRow("a subfolder added")
      << QByteArrayList{"z/2024/Tax.pdf"} << QByteArrayList{}
      << QByteArrayList{Outcome(Tree({unchanged, old})),
                        Outcome(Tree({unchanged, Folder("z/2024", {Document("Tax")}), old}))};
  // Read before the removal, z still names its subfolder; the subfolder itself may be read
  // before it went, or found gone, as a folder removed since the search is.
  QTest::newRow("a subfolder removed")
      << QByteArrayList{} << QByteArrayList{"z/old"}
      << QByteArrayList{Outcome(Tree({unchanged, old})), Outcome(Tree({unchanged})),
                        Outcome(Tree({unchanged}), "File not found")};
}

// The folder z changes when the walk has just recorded it, while workers may have read it
// and what is below it ahead, or not. Each folder shows what one read of it found, from
// before the change or after: never a document under another folder, never names of two
// folders mixed, never anything that wasn't there.
void TestLibraryWindow::folderChangedAsTheWalkReachesItShowsOneStateOrTheOther() {
  QFETCH(QByteArrayList, add);
  QFETCH(QByteArrayList, remove);
  QFETCH(QByteArrayList, outcomes);
  TempFolder library;
  QByteArrayList layout{"z/Lease.pdf", "z/Will.xls", "z/old/Old.pdf"};
  for (int i = 0; i < 40; ++i) layout << "a/" + QByteArray::number(i) + "/";
  Lay(library, layout);
  QByteArray report;
  ReporterScope scope([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      report = e.what();
    }
  });
  FoundHook hook([&](void*, const std::string& path, bool&) {
    if (path != library.Path() + "z/") return;
    for (const QByteArray& entry : add) {
      std::filesystem::create_directories(
          std::filesystem::path(library.Path() + entry.toStdString()).parent_path());
      library.File(entry.toStdString());
    }
    for (const QByteArray& entry : remove)
      std::filesystem::remove_all(library.Path() + entry.toStdString());
  });

  auto window = ShownWindow(library);

  const QByteArray outcome = Outcome(ShapeOf(window->LibList->Items()), report);
  QVERIFY2(outcomes.contains(outcome),
           ("came to:" + outcome + "\nwhere one of these was due:\n" + outcomes.join("or:"))
               .constData());
}

void TestLibraryWindow::opensTheSelectedDocument_data() {
  QTest::addColumn<QByteArrayList>("layout");
  QTest::addColumn<bool>("instructions");
  QTest::addColumn<QByteArrayList>("select");  // captions from the root's child down
  QTest::addColumn<QByteArrayList>("launched");

  QTest::newRow("both files of a name, the .pdf first")
      << QByteArrayList{"Leases/Lease.pdf", "Leases/Lease.xls"} << false
      << QByteArrayList{"Leases", "Lease"}
      << QByteArrayList{"Leases/Lease.pdf", "Leases/Lease.xls"};
  QTest::newRow("only the file that exists")
      << QByteArrayList{"Forms/Tax.xls"} << false << QByteArrayList{"Forms", "Tax"}
      << QByteArrayList{"Forms/Tax.xls"};
  QTest::newRow("a folder named like the candidate is passed over")
      << QByteArrayList{"Forms/Memo.xls", "Forms/Memo.pdf/"} << false
      << QByteArrayList{"Forms", "Memo"} << QByteArrayList{"Forms/Memo.xls"};
  QTest::newRow("a FIFO named like the candidate is passed over")
      << QByteArrayList{"Forms/x.xls", "Forms/x.pdf|"} << false << QByteArrayList{"Forms", "x"}
      << QByteArrayList{"Forms/x.xls"};
  QTest::newRow("extension in capitals on a case-sensitive file system")
      << QByteArrayList{"Forms/C.PDF"} << false << QByteArrayList{"Forms", "C"}
      << QByteArrayList{"Forms/C.PDF"};
  QTest::newRow("a deeper folder's document opens from that folder")
      << QByteArrayList{"Leases/Lease.pdf", "Leases/2024/Lease.pdf"} << false
      << QByteArrayList{"Leases/2024", "Lease"} << QByteArrayList{"Leases/2024/Lease.pdf"};
  QTest::newRow("a folder named like the root opens from that folder")
      << QByteArrayList{"Zembra Dokvane/Deed.pdf", "Zembra Dokvane/Deed.xls", "Deed.pdf"} << false
      << QByteArrayList{"Zembra Dokvane", "Deed"}
      << QByteArrayList{"Zembra Dokvane/Deed.pdf", "Zembra Dokvane/Deed.xls"};
  QTest::newRow("a name that is not valid UTF-8, byte for byte")
      << QByteArrayList{"Caf\xe9/R\xe9sum\xe9.pdf"} << false
      << QByteArrayList{"Caf\xe9", "R\xe9sum\xe9"} << QByteArrayList{"Caf\xe9/R\xe9sum\xe9.pdf"};
  QTest::newRow("names holding newlines, byte for byte")
      << QByteArrayList{"Old\nWills/Living\nWill.pdf"} << false
      << QByteArrayList{"Old\nWills", "Living\nWill"}
      << QByteArrayList{"Old\nWills/Living\nWill.pdf"};
  QTest::newRow("the instructions node opens its .pdf in the program folder only")
      << QByteArrayList{"Brevalon Forms.pdf", "Brevalon Forms.xls"} << true
      << QByteArrayList{"Brevalon Forms"} << QByteArrayList{"Brevalon Forms.pdf"};
  QTest::newRow("a folder node opens nothing")
      << QByteArrayList{"Forms/Forms.pdf"} << false << QByteArrayList{"Forms"} << QByteArrayList{};
  QTest::newRow("the root opens nothing") << QByteArrayList{"Zembra Dokvane.pdf", "Forms/a.pdf"}
                                          << false << QByteArrayList{} << QByteArrayList{};
}

// The node is picked with a real double-click on it, through the window's binding.
void TestLibraryWindow::opensTheSelectedDocument() {
  QFETCH(QByteArrayList, layout);
  QFETCH(bool, instructions);
  QFETCH(QByteArrayList, select);
  QFETCH(QByteArrayList, launched);
  TempFolder library;
  Lay(library, layout);
  RecordingOpener opener;
  auto window = ShownWindow(library, instructions);
  platform::TreeView& tree = *window->LibList;

  platform::TreeNode* node = tree.Items().Item(0);
  for (const QByteArray& caption : select) {
    tree.expand(tree.Items().IndexOf(node));
    platform::TreeNode* next = nullptr;
    for (int i = 0; i < node->Count() && !next; ++i)
      if (node->Item(i)->Text() == caption.toStdString()) next = node->Item(i);
    QVERIFY2(next, caption.constData());
    node = next;
  }
  const QModelIndex index = tree.Items().IndexOf(node);
  tree.scrollTo(index);
  QSignalSpy doubleClicks(&tree, &platform::TreeView::OnDblClick);
  DoubleClick(tree.viewport(), Qt::LeftButton, tree.LabelRect(index).center());
  QCOMPARE(doubleClicks.count(), 1);
  QCOMPARE(tree.Selected(), node);

  QTRY_VERIFY_WITH_TIMEOUT(RecordingOpener::NoChildLeft(), 10000);
  QByteArrayList expected;
  for (const QByteArray& path : launched)
    expected << QByteArray::fromStdString(library.Path()) + path + '\0';
  QCOMPARE(opener.Records(), expected);
}

int main(int argc, char** argv) {
  TakeReadAheadSwitch(argc, argv);
  QApplication application(argc, argv);
  TestLibraryWindow test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_LibraryWindow.moc"
