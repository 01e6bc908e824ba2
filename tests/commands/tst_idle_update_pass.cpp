// The idle update pass: which actions it updates, and when it runs.
#include "IdleUpdatePass.h"
#include "TestWindow.h"

#include <QAbstractEventDispatcher>
#include <QtTest>

#include <optional>

class IdleUpdatePassTest : public QObject {
  Q_OBJECT

 private slots:
  void walk_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pumping");
    QTest::addColumn<int>("openUpdates");

    QTest::newRow("visible window") << true << true << false << 1;
    QTest::newRow("window not yet shown") << false << true << false << 0;
    QTest::newRow("disabled window") << true << false << false << 0;
    QTest::newRow("pumping messages") << true << true << true << 0;
  }

  // One pass, run directly: only actions linked to a visible control are updated.
  void walk() {
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(bool, pumping);
    QFETCH(int, openUpdates);

    TestWindow window;
    window.openAllowed = true;
    window.setEnabled(enabled);
    if (shown) window.show();
    std::optional<platform::PumpingMessages> pump;
    if (pumping) pump.emplace();

    platform::RunIdleUpdatePass();
    QCOMPARE(window.openUpdates, openUpdates);
    QCOMPARE(window.acOpen->Enabled(), openUpdates > 0);
    QCOMPARE(window.instructionsUpdates, 0);  // its only button is hidden
  }

  void runsWhenTheEventLoopGoesIdle() {
    platform::InstallIdleUpdatePass();
    TestWindow shown;
    TestWindow hidden;
    shown.openAllowed = true;
    hidden.openAllowed = true;
    shown.show();

    QSignalSpy updates(shown.acOpen, &platform::Action::OnUpdate);
    QVERIFY(updates.wait(5000));
    QVERIFY(shown.RzToolButton2->isEnabled());
    QCOMPARE(shown.instructionsUpdates, 0);
    QCOMPARE(hidden.openUpdates, 0);

    // Later input brings a later pass.
    shown.openAllowed = false;
    QTest::mouseMove(shown.focusHolder);
    QVERIFY(updates.wait(5000));
    QVERIFY(!shown.RzToolButton2->isEnabled());
  }

  void noPassInsideAMessagePump() {
    platform::InstallIdleUpdatePass();
    TestWindow window;
    window.openAllowed = true;
    window.show();
    QSignalSpy updates(window.acOpen, &platform::Action::OnUpdate);
    QVERIFY(updates.wait(5000));

    // The loop goes idle with a pass due (the event below is news); right then, after the
    // pass has been posted, we pump messages the way the folder walk does.
    int updatesInPump = -1;
    QEventLoop loop;
    QMetaObject::Connection pumpAtIdle;
    pumpAtIdle = connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                           disconnect(pumpAtIdle);
                           const int before = window.openUpdates;
                           {
                             platform::PumpingMessages pumping;
                             QCoreApplication::processEvents();
                           }
                           updatesInPump = window.openUpdates - before;
                           loop.quit();
                         });
    QEvent news(QEvent::User);
    QCoreApplication::sendEvent(&window, &news);
    loop.exec();
    QCOMPARE(updatesInPump, 0);

    // The pass that fell due is not lost: it runs at the loop's next idle.
    QVERIFY(updates.wait(5000));
  }
};

QTEST_MAIN(IdleUpdatePassTest)
#include "tst_idle_update_pass.moc"
