// Open Form and Close in the real window: the enable rule through the idle update pass,
// execution only on a document node, the buttons' presses, presses and double-clicks all
// over the tree, and no key or double-click that goes through the command.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "IdleUpdatePass.h"
#include "RecordingOpener.h"
#include "TreePointer.h"
#include "ViewerFixture.h"

namespace {

enum class Pick { Nothing, Root, Instructions, Folder, Document, OtherDocument };

// Maps a Pick to the matching node of the Library that FillLibrary returns; Pick::Nothing falls
// through the switch to the null return, so a Nothing row expects Selected() to be null and never
// clicks.
platform::TreeNode* NodeOf(const Library& library, Pick pick) {
  switch (pick) {
    case Pick::Root: return library.root;
    case Pick::Instructions: return library.instructions;
    case Pick::Folder: return library.folder;
    case Pick::Document: return library.document;
    case Pick::OtherDocument: return library.otherDocument;
    case Pick::Nothing: break;
  }
  return nullptr;
}

// Presses and releases the left button at the node's centre inside the tree's viewport, so the
// tree's own mouse handling chooses the selection, as a user's click would.
void ClickNode(TfrmViewerMain& window, const platform::TreeNode* node) {
  QTest::mouseClick(window.LibList->viewport(), Qt::LeftButton, {}, NodeCentre(window, node));
}

// Gives the loop news, so it falls idle again, and waits for the idle step's update.
bool IdleStepUpdates(TfrmViewerMain& window) {
  // The spy exists before the move, so an OnUpdate sent by the pass that the move sets off is
  // counted; wait(5000) returns false if none comes within five seconds, and callers turn that
  // into a failure with QVERIFY.
  QSignalSpy updates(window.acOpen, &platform::Action::OnUpdate);
  QTest::mouseMove(window.LibList->viewport());
  return updates.wait(5000);
}

}  // namespace

// Lets Pick values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Pick)

class OpenFormTest : public QObject {
  Q_OBJECT

  // Nothing here may start the real opener.
  RecordingOpener opener_;

 private slots:
  // Runs once before the first test function, so every later row can wait for updates from the
  // pass.
  void initTestCase() { platform::InstallIdleUpdatePass(); }

  // Columns are the node clicked first, how many Down keys follow, and the enabled state expected;
  // "document by arrow keys", for example, clicks the root and then presses Down three times.
  void enableRuleAtTheNextIdleStep_data() {
    QTest::addColumn<Pick>("clicked");
    QTest::addColumn<int>("downKeys");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no node") << Pick::Nothing << 0 << false;
    QTest::newRow("root") << Pick::Root << 0 << false;
    QTest::newRow("folder, shown with its selected picture") << Pick::Folder << 0 << false;
    QTest::newRow("document") << Pick::Document << 0 << true;
    QTest::newRow("instructions node") << Pick::Instructions << 0 << true;
    QTest::newRow("document by arrow keys") << Pick::Root << 3 << true;
    QTest::newRow("arrow keys past a document") << Pick::Instructions << 1 << false;
  }

  // Each row starts from the opposite state, so the pass has to change it.
  void enableRuleAtTheNextIdleStep() {
    QFETCH(Pick, clicked);
    QFETCH(int, downKeys);
    QFETCH(bool, enabled);
    auto window = ShownWindow();
    const Library library = FillLibrary(*window);
    window->acOpen->setEnabled(!enabled);
    if (clicked != Pick::Nothing) ClickNode(*window, NodeOf(library, clicked));
    // Keys go to the tree widget itself and move the selection on from the clicked node.
    for (int i = 0; i < downKeys; ++i) QTest::keyClick(window->LibList, Qt::Key_Down);

    // The button is checked along with the action, since after the same pass RzToolButton2 must
    // follow the action's enabled state.
    QVERIFY(IdleStepUpdates(*window));
    QCOMPARE(window->acOpen->Enabled(), enabled);
    QCOMPARE(window->RzToolButton2->isEnabled(), enabled);
  }

  // "Lease form" is selected; a press aims at a part of another node or at no node. Only a
  // left press moves the selection: on a node's picture or label to that node, on the
  // expand button of the folder, which closes, to the folder. The double-click at the same
  // place then opens whatever is selected, wherever the pointer is.
  void pressesInTheTree_data() {
    // Each row aims at one part of the target's row, with one button from kEveryButton. It expects
    // a selection and an enabled state after the press, and a list of paths under the program
    // folder that the double-click hands to the opener.
    QTest::addColumn<Place>("place");
    QTest::addColumn<Pick>("target");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Pick>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArrayList>("launched");

    // Names relative to the program folder, the same ones the test body gives ProgramFolderFile.
    const QByteArrayList lease{"Leases/Lease form.pdf"};
    const QByteArrayList will{"Leases/Will form.pdf"};
    const struct {
      const char* name;
      Place place;
      Pick target;
      Pick selected;
      bool enabled;
      QByteArrayList launched;
    } places[] = {
        {"another document's label", Place::Label, Pick::OtherDocument, Pick::OtherDocument, true,
         will},
        {"another document's picture", Place::Picture, Pick::OtherDocument, Pick::OtherDocument,
         true, will},
        {"right of another document's label", Place::RightOfLabel, Pick::OtherDocument,
         Pick::Document, true, lease},
        {"the folder's label", Place::Label, Pick::Folder, Pick::Folder, false, {}},
        {"the folder's expand button", Place::ExpandButton, Pick::Folder, Pick::Folder, false, {}},
        {"below the nodes", Place::BelowTheNodes, Pick::Folder, Pick::Document, true, lease},
    };
    // Each place is crossed with each button. A press with any button other than left keeps "Lease
    // form" (Pick::Document) selected, enabled, and launches nothing. For "the folder's label,
    // right button" that gives Document, true, none, while the left button gives Folder, false,
    // none.
    for (const NamedButton& button : kEveryButton) {
      const bool left = button.button == Qt::LeftButton;
      for (const auto& row : places)
        QTest::addRow("%s, %s button", row.name, button.name)
            << row.place << row.target << button.button << (left ? row.selected : Pick::Document)
            << (!left || row.enabled) << (left ? row.launched : QByteArrayList{});
    }
  }

  void pressesInTheTree() {
    QFETCH(Place, place);
    QFETCH(Pick, target);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Pick, selected);
    QFETCH(bool, enabled);
    QFETCH(QByteArrayList, launched);
    RecordingOpener opener;  // this row's launches alone
    auto window = ShownWindow();
    const Library library = FillLibrary(*window);
    const ProgramFolderFile lease(*window, "Leases/Lease form.pdf");
    const ProgramFolderFile will(*window, "Leases/Will form.pdf");
    platform::TreeView& tree = *window->LibList;
    // Every row starts from "Lease form" selected, and that is checked before the press, so a
    // later mismatch can only come from the press.
    ClickNode(*window, library.document);
    QCOMPARE(tree.Selected(), library.document);
    // The point comes from the target's index among the tree's items and the chosen part; if it
    // lay outside the viewport the press would miss the tree and the row would prove nothing.
    const QPoint at = PointAt(tree, tree.Items().IndexOf(NodeOf(library, target)), place);
    QVERIFY(tree.viewport()->rect().contains(at));

    QTest::mouseClick(tree.viewport(), button, {}, at);
    QCOMPARE(tree.Selected(), NodeOf(library, selected));
    // Again the opposite of the expected state, so only a real pass can make the next comparison
    // hold.
    window->acOpen->setEnabled(!enabled);
    QVERIFY(IdleStepUpdates(*window));
    QCOMPARE(window->acOpen->Enabled(), enabled);
    QCOMPARE(window->RzToolButton2->isEnabled(), enabled);

    // Same button, same point; the selection must stay where the single press left it, and the
    // launch follows that selection, not the pointer.
    DoubleClick(tree.viewport(), button, at);
    QCOMPARE(tree.Selected(), NodeOf(library, selected));
    // Polls for up to ten seconds until RecordingOpener reports no child left, and only then reads
    // the records.
    QTRY_VERIFY_WITH_TIMEOUT(RecordingOpener::NoChildLeft(), 10000);
    QByteArrayList expected;
    // Each record is the program folder, then the relative name, then a NUL byte, for example
    // ProgramDir() + "Leases/Will form.pdf" + '\0'; an empty launched list expects no record at
    // all.
    for (const QByteArray& name : launched)
      expected << QByteArray::fromStdString(window->ProgramDir()) + name + '\0';
    QCOMPARE(opener.Records(), expected);
  }

  // The command reads the selection of the moment, not what the last pass saw.
  void executeRunsOnlyOnADocument_data() {
    QTest::addColumn<Pick>("selected");
    QTest::addColumn<bool>("runs");
    QTest::newRow("no node") << Pick::Nothing << false;
    QTest::newRow("folder") << Pick::Folder << false;
    QTest::newRow("document") << Pick::Document << true;
  }

  // No pass runs here, and the enabled state is set against the selection, so the result can only
  // come from Execute reading the current selection.
  void executeRunsOnlyOnADocument() {
    QFETCH(Pick, selected);
    QFETCH(bool, runs);
    auto window = ShownWindow();
    const Library library = FillLibrary(*window);
    if (selected != Pick::Nothing) ClickNode(*window, NodeOf(library, selected));
    window->acOpen->setEnabled(!runs);  // stale: the opposite of what the selection says
    QSignalSpy executes(window->acOpen, &platform::Action::OnExecute);
    // Execute returns whether the command ran, and OnExecute fires exactly once when it did and
    // never otherwise.
    QCOMPARE(window->acOpen->Execute(), runs);
    QCOMPARE(executes.count(), runs ? 1 : 0);
    // After Execute the enabled state agrees with the selection, no longer with the stale value
    // set above.
    QCOMPARE(window->acOpen->Enabled(), runs);
  }

  // Rows name the button by object name and pass the mouse button as an int. Only a left press
  // released inside acts: Open Form runs once if its command is enabled, and Close hides the
  // window.
  void buttonPresses_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Pick>("selected");
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<int>("opens");
    QTest::addColumn<bool>("closes");
    const int left = Qt::LeftButton;
    QTest::newRow("Open Form on a document")
        << "RzToolButton2" << Pick::Document << left << true << 1 << false;
    QTest::newRow("Open Form, disabled")
        << "RzToolButton2" << Pick::Folder << left << true << 0 << false;
    QTest::newRow("Open Form, right button")
        << "RzToolButton2" << Pick::Document << int(Qt::RightButton) << true << 0 << false;
    QTest::newRow("Open Form, released outside")
        << "RzToolButton2" << Pick::Document << left << false << 0 << false;
    QTest::newRow("Close") << "RzToolButton1" << Pick::Document << left << true << 0 << true;
    QTest::newRow("Close, right button")
        << "RzToolButton1" << Pick::Document << int(Qt::RightButton) << true << 0 << false;
    QTest::newRow("Close, released outside")
        << "RzToolButton1" << Pick::Document << left << false << 0 << false;
  }

  void buttonPresses() {
    QFETCH(QString, button);
    QFETCH(Pick, selected);
    QFETCH(int, mouseButton);
    QFETCH(bool, releaseInside);
    QFETCH(int, opens);
    QFETCH(bool, closes);
    auto window = ShownWindow();
    const Library library = FillLibrary(*window);
    ClickNode(*window, NodeOf(library, selected));
    // The pass runs here so that, before the press, the Open Form button's state follows the
    // selection; the "disabled" row relies on Folder having disabled it.
    platform::RunIdleUpdatePass();
    auto* pressed = window->findChild<QWidget*>(button);
    QVERIFY(pressed);
    QSignalSpy executes(window->acOpen, &platform::Action::OnExecute);
    const auto mouse = Qt::MouseButton(mouseButton);
    QTest::mousePress(pressed, mouse, {}, pressed->rect().center());
    // The outside release lands four pixels left of the button, halfway down.
    QTest::mouseRelease(
        pressed, mouse, {},
        releaseInside ? pressed->rect().center() : QPoint(-4, pressed->height() / 2));
    QCOMPARE(executes.count(), opens);
    QCOMPARE(window->isVisible(), !closes);
    // No press may leave the keyboard focus on the pressed button.
    QVERIFY(!pressed->hasFocus());
  }

  // No key reaches a command: no shortcut, no accelerator, no key handler in the tree.
  void keysRunNoCommand_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Keypad Enter carries the keypad modifier, as the keypad sends it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier);
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier);
  }

  void keysRunNoCommand() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto window = ShownWindow();
    // The window is active and then waited for, so the keys reach it as a user's would and a
    // silent result can't come from keys going nowhere.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const Library library = FillLibrary(*window);
    // Document selected and the pass run, so the command is enabled and a key that runs nothing is
    // not blocked by a disabled state.
    ClickNode(*window, library.document);
    platform::RunIdleUpdatePass();
    QVERIFY(window->acOpen->Enabled());
    QSignalSpy executes(window->acOpen, &platform::Action::OnExecute);
    // The tree's double-click signal is spied too, because it opens on a path of its own that
    // doesn't go through the action.
    QSignalSpy opens(window->LibList, &platform::TreeView::OnDblClick);
    QTest::keyClick(window->LibList, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(executes.count(), 0);
    QCOMPARE(opens.count(), 0);
    QVERIFY(window->isVisible());
    QCOMPARE(window->AppExe->ProcessId(), pid_t(0));
  }

  // The double-click opens on its own: it neither updates nor asks the disabled command.
  void doubleClickBypassesTheCommand() {
    auto window = ShownWindow();
    const Library library = FillLibrary(*window);
    // A freshly filled window, with nothing clicked and no pass run, must show the command
    // disabled.
    QVERIFY(!window->acOpen->Enabled());
    QSignalSpy updates(window->acOpen, &platform::Action::OnUpdate);
    QSignalSpy opens(window->LibList, &platform::TreeView::OnDblClick);
    DoubleClick(window->LibList->viewport(), Qt::LeftButton, NodeCentre(*window, library.document));
    // One OnDblClick, no OnUpdate and a command still disabled show that opening went through the
    // tree's handler alone.
    QCOMPARE(opens.count(), 1);
    QCOMPARE(updates.count(), 0);
    QVERIFY(!window->acOpen->Enabled());
  }
};

// Supplies main with a QApplication and runs each private slot, each data function before its
// test.
QTEST_MAIN(OpenFormTest)
#include "tst_open_form.moc"
