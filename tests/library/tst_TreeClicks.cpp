// The library tree under the presses and keys a user gives it, with one branch open at a
// time and rows that move when a branch opens or closes: the second press of a
// double-click, closing the branch that holds the selection, and a press on the selected
// node.
#include "TreeFixture.h"
#include "TreePointer.h"
#include "TreeView.h"

#include <QSignalSpy>
#include <QTest>

using platform::TreeView;

namespace {

const QString kRoot = QStringLiteral("Zembra Dokvane");

Qt::Key KeyNamed(const QString& name) {
  if (name == QLatin1String("-")) return Qt::Key_Minus;
  if (name == QLatin1String("Left")) return Qt::Key_Left;
  return Qt::Key_Down;
}

// Steps, one a string: "click:<caption>" and "button:<caption>" press on a node's label or
// expand button, "dclick:<caption>" and "dbutton:<caption>" double-click there as a window
// system delivers it, "dbelow" double-clicks below the nodes, "key:<name>" presses a key.
void Run(SampleLibrary& library, const QStringList& steps) {
  TreeView& tree = library.View();
  for (const QString& step : steps) {
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString argument = step.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("key")) {
      QTest::keyClick(&tree, KeyNamed(argument));
      continue;
    }
    const QModelIndex node = library.Index(kind == QLatin1String("dbelow") ? kRoot : argument);
    const Place place = kind.endsWith(QLatin1String("button")) ? Place::ExpandButton
                        : kind == QLatin1String("dbelow")      ? Place::BelowTheNodes
                                                               : Place::Label;
    const QPoint at = PointAt(tree, node, place);
    QVERIFY2(tree.viewport()->rect().contains(at), qPrintable(step));
    if (kind.startsWith(QLatin1Char('d')))
      DoubleClick(tree.viewport(), Qt::LeftButton, at);
    else
      QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
  }
}

}  // namespace

class TestTreeClicks : public QObject {
  Q_OBJECT

 private slots:
  void doubleClickSelectsWithItsFirstPressOnly_data();
  void doubleClickSelectsWithItsFirstPressOnly() { RunAndCheck(); }
  void closingTheSelectionsBranchSelectsIt_data();
  void closingTheSelectionsBranchSelectsIt() { RunAndCheck(); }
  void pressOnTheSelectedNodeOpensOrClosesIt_data();
  void pressOnTheSelectedNodeOpensOrClosesIt() { RunAndCheck(); }

 private:
  static void AddColumns();
  // Runs a row's steps on a fresh library, then checks the selection, the open branches,
  // the selection each double-click's event saw, and what the Down key selects next.
  void RunAndCheck();
};

void TestTreeClicks::AddColumns() {
  QTest::addColumn<bool>("oneBranch");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QStringList>("open");
  QTest::addColumn<QStringList>("events");
  QTest::addColumn<QString>("next");
}

void TestTreeClicks::RunAndCheck() {
  QFETCH(bool, oneBranch);
  QFETCH(QStringList, steps);
  QFETCH(QString, selected);
  QFETCH(QStringList, open);
  QFETCH(QStringList, events);
  QFETCH(QString, next);
  SampleLibrary library;
  TreeView& tree = library.View();
  tree.setAutoExpand(oneBranch);
  QStringList seen;
  connect(&tree, &TreeView::OnDblClick, this, [&] { seen << CaptionOf(tree.Selected()); });

  Run(library, steps);
  if (QTest::currentTestFailed()) return;

  QCOMPARE(CaptionOf(tree.Selected()), selected);
  QCOMPARE(library.Open(), open);
  QCOMPARE(seen, events);
  QTest::keyClick(&tree, Qt::Key_Down);
  QCOMPARE(CaptionOf(tree.Selected()), next);
}

// A double-click's first press selects; its second selects nothing, whatever the first
// moved under the pointer, and opens or closes the node there if it has children. The
// event then sees the first press's selection.
void TestTreeClicks::doubleClickSelectsWithItsFirstPressOnly_data() {
  AddColumns();
  const QStringList leaseSelected{"click:" + kRoot, "click:Leases", "click:Lease"};
  // Tax opens and Leases closes, so Tax's document Receipt comes under the pointer.
  QTest::newRow("a folder's label, the rows moving up under the pointer")
      << true << leaseSelected + QStringList{"dclick:Tax"} << "Tax" << QStringList{kRoot, "Tax"}
      << QStringList{"Tax"} << "Assessment";
  QTest::newRow("a closed folder's label, the rows staying: opened and shut again")
      << true << QStringList{"click:" + kRoot, "dclick:Tax"} << "Tax" << QStringList{kRoot}
      << QStringList{"Tax"} << "Wills";
  QTest::newRow("the selected document's label")
      << true << leaseSelected + QStringList{"dclick:Lease"} << "Lease"
      << QStringList{kRoot, "Leases"} << QStringList{"Lease"} << "Rent";
  QTest::newRow("another document's label")
      << true << leaseSelected + QStringList{"dclick:Sublet"} << "Sublet"
      << QStringList{kRoot, "Leases"} << QStringList{"Sublet"} << "Tax";
  QTest::newRow("a closed branch's expand button: opened and shut again")
      << true << leaseSelected + QStringList{"dbutton:Tax"} << "Lease"
      << QStringList{kRoot, "Leases"} << QStringList{"Lease"} << "Rent";
  QTest::newRow("the selection's expand button: shut and opened again, the folder selected")
      << true << leaseSelected + QStringList{"dbutton:Leases"} << "Leases"
      << QStringList{kRoot, "Leases"} << QStringList{"Leases"} << "Deposit";
  QTest::newRow("below the nodes")
      << true << leaseSelected + QStringList{"dbelow"} << "Lease" << QStringList{kRoot, "Leases"}
      << QStringList{"Lease"} << "Rent";
}

// As in the Windows tree, closing a branch that holds the selection, by its expand button
// or by a key, moves the selection to the node closed, which stays closed; the keys go on
// from there.
void TestTreeClicks::closingTheSelectionsBranchSelectsIt_data() {
  AddColumns();
  const QStringList leaseSelected{"click:" + kRoot, "click:Leases", "click:Lease"};
  QTest::newRow("the expand button of the selection's folder")
      << true << leaseSelected + QStringList{"button:Leases"} << "Leases" << QStringList{kRoot}
      << QStringList{} << "Tax";
  QTest::newRow("the expand button of the root")
      << true << leaseSelected + QStringList{"button:" + kRoot} << kRoot << QStringList{}
      << QStringList{} << kRoot;
  QTest::newRow("the expand button of a branch the selection is not in")
      << true << leaseSelected + QStringList{"button:Tax", "button:Tax"} << "Lease"
      << QStringList{kRoot, "Leases"} << QStringList{} << "Rent";
  QTest::newRow("the - key on the selected folder")
      << true << QStringList{"click:" + kRoot, "click:Leases", "key:-"} << "Leases"
      << QStringList{kRoot} << QStringList{} << "Tax";
  QTest::newRow("the Left key, to the folder and then closing it")
      << true << leaseSelected + QStringList{"key:Left", "key:Left"} << "Leases"
      << QStringList{kRoot} << QStringList{} << "Tax";
  QTest::newRow("without one branch at a time too")
      << false << QStringList{"button:" + kRoot, "button:Leases", "click:Lease", "button:" + kRoot}
      << kRoot << QStringList{} << QStringList{} << kRoot;
}

// With one branch open at a time, a press on the selected node opens it when closed and
// closes it when open; without, it changes nothing.
void TestTreeClicks::pressOnTheSelectedNodeOpensOrClosesIt_data() {
  AddColumns();
  QTest::newRow("a closed folder opens")
      << true << QStringList{"click:" + kRoot, "click:Leases", "key:-", "click:Leases"} << "Leases"
      << QStringList{kRoot, "Leases"} << QStringList{} << "Deposit";
  QTest::newRow("an open folder closes")
      << true << QStringList{"click:" + kRoot, "click:Leases", "click:Leases"} << "Leases"
      << QStringList{kRoot} << QStringList{} << "Tax";
  QTest::newRow("the root closes and opens again")
      << true << QStringList{"click:" + kRoot, "click:" + kRoot, "click:" + kRoot} << kRoot
      << QStringList{kRoot} << QStringList{} << "Leases";
  QTest::newRow("a document stays as it is")
      << true << QStringList{"click:" + kRoot, "click:Leases", "click:Lease", "click:Lease"}
      << "Lease" << QStringList{kRoot, "Leases"} << QStringList{} << "Rent";
  QTest::newRow("without one branch at a time, nothing opens")
      << false << QStringList{"click:" + kRoot, "click:" + kRoot} << kRoot << QStringList{}
      << QStringList{} << kRoot;
}

QTEST_MAIN(TestTreeClicks)
#include "tst_TreeClicks.moc"
