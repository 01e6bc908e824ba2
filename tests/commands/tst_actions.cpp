// Actions: what linked buttons take from them, how they execute, and what a change of
// Enabled costs.
#include "EventGuard.h"
#include "ReporterScope.h"
#include "TestWindow.h"

#include <QtTest>

#include <vector>

namespace {

// Records each Enabled change it is told of, with what the action held at that moment.
class EnabledRecorder : public platform::ActionClient {
 public:
  // Registration is what makes the action report Enabled changes to this recorder; the destructor
  // undoes it, so the recorder must not outlive the action.
  explicit EnabledRecorder(platform::Action* action) : action_(action) { action->AddClient(this); }
  ~EnabledRecorder() override { action_->RemoveClient(this); }

  platform::Action* LinkedAction() const override { return action_; }
  void ActionCaptionChanged(const QString&) override {}
  void ActionImageIndexChanged(int) override {}
  void ActionEnabledChanged(bool enabled) override {
    // heldThen shows whether the action had already stored the new value when it told its clients.
    told.push_back({enabled, action_->Enabled()});
  }
  void ActionVisibleChanged(bool) override {}

  struct Change {
    bool value;
    bool heldThen;
  };
  std::vector<Change> told;

 private:
  platform::Action* action_;
};

struct PaintCounter : QObject {
  int count = 0;
  // Returning false lets every event through; the filter only counts paints.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class ActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void linkedButtonTakesTheActionsState() {
    TestWindow window;
    // These first values come from the stored form: Open Form starts disabled and shown,
    // Instructions enabled and hidden.
    QCOMPARE(window.RzToolButton2->Caption(), QStringLiteral("Open Form"));
    QCOMPARE(window.RzToolButton2->ImageIndex(), 2);
    QVERIFY(!window.RzToolButton2->isEnabled());
    QVERIFY(window.RzToolButton2->isVisibleTo(&window));
    QCOMPARE(window.RzToolButton3->Caption(), QStringLiteral("Instructions"));
    QVERIFY(window.RzToolButton3->isEnabled());
    QVERIFY(!window.RzToolButton3->isVisibleTo(&window));

    // Each change to the action must reach the linked button with no further call.
    window.acOpen->setEnabled(true);
    window.acOpen->setCaption("Open It");
    window.acOpen->setImageIndex(3);
    window.acInstructions->setVisible(true);
    QVERIFY(window.RzToolButton2->isEnabled());
    QCOMPARE(window.RzToolButton2->Caption(), QStringLiteral("Open It"));
    QCOMPARE(window.RzToolButton2->ImageIndex(), 3);
    QVERIFY(window.RzToolButton3->isVisibleTo(&window));
  }

  void execute_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("update_sets");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("runs");

    // Execute runs the update first and decides by the Enabled value that update leaves;
    // visibility never counts. Example: stored false, update sets true, hidden, and it still runs.
    QTest::newRow("update enables it") << false << true << true << true;
    QTest::newRow("update disables it") << true << false << true << false;
    QTest::newRow("hidden but enabled runs") << false << true << false << true;
    QTest::newRow("hidden and disabled") << true << false << false << false;
  }

  void execute() {
    QFETCH(bool, stored);
    QFETCH(bool, update_sets);
    QFETCH(bool, visible);
    QFETCH(bool, runs);

    TestWindow window;
    window.acOpen->setEnabled(stored);
    window.acOpen->setVisible(visible);
    window.openAllowed = update_sets;

    // Execute runs the update exactly once, whatever the outcome.
    QCOMPARE(window.acOpen->Execute(), runs);
    QCOMPARE(window.openUpdates, 1);
    QCOMPARE(window.openExecutes, runs ? 1 : 0);
    QCOMPARE(window.acOpen->Enabled(), update_sets);
  }

  void failedUpdateStopsTheExecution() {
    TestWindow window;
    window.acOpen->setEnabled(true);
    window.failOpenUpdate = true;
    std::vector<std::string> reported;
    bool ran = false;
    {
      ReporterScope scope(
          [&](std::exception_ptr e) { reported.push_back(platform::ExceptionMessage(e)); });
      // A throwing update goes to the reporter in scope rather than out of Execute, and Execute
      // returns false without running the handler.
      ran = window.acOpen->Execute();
    }
    QVERIFY(!ran);
    QCOMPARE(window.openExecutes, 0);
    QCOMPARE(reported, std::vector<std::string>{"update failed"});
  }

  void clickingALinkedButtonExecutesItsAction_data() {
    QTest::addColumn<bool>("allowed");
    QTest::newRow("update allows") << true;
    QTest::newRow("update forbids") << false;
  }

  void clickingALinkedButtonExecutesItsAction() {
    QFETCH(bool, allowed);
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.acOpen->setEnabled(true);
    window.openAllowed = allowed;

    // A click on the linked button runs the update and then the execute handler only if the update
    // left the action enabled. The button ends with that same state.
    QTest::mouseClick(window.RzToolButton2, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(window.openUpdates, 1);
    QCOMPARE(window.openExecutes, allowed ? 1 : 0);
    QCOMPARE(window.RzToolButton2->isEnabled(), allowed);
  }

  void enabledGoesToControlsBeforeItIsStored() {
    TestWindow window;
    EnabledRecorder recorder(window.acOpen);

    // Setting the value it already holds notifies no client.
    window.acOpen->setEnabled(false);
    QVERIFY(recorder.told.empty());
    window.acOpen->setEnabled(true);
    QCOMPARE(recorder.told.size(), 1u);
    QCOMPARE(recorder.told[0].value, true);
    // The client is told true while the action still holds false, so the controls change before
    // the action stores the value.
    QCOMPARE(recorder.told[0].heldThen, false);
    QVERIFY(window.acOpen->Enabled());
  }

  void sameEnabledRepaintsNothing() {
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Paints already queued by the show are flushed before the counter goes in, so it counts only
    // paints caused below.
    QCoreApplication::processEvents();
    PaintCounter paints;
    window.RzToolButton2->installEventFilter(&paints);

    window.acOpen->setEnabled(false);
    QCoreApplication::processEvents();
    // A repeated false brings no repaint; only a real change repaints the button.
    QCOMPARE(paints.count, 0);
    window.acOpen->setEnabled(true);
    QCoreApplication::processEvents();
    QVERIFY(paints.count > 0);
  }
};

QTEST_MAIN(ActionsTest)
#include "tst_actions.moc"
