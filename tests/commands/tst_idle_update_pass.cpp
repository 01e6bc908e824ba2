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
    QTest::addColumn<int>("open_updates");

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
    QFETCH(int, open_updates);

    TestWindow window;
    window.open_allowed = true;
    window.setEnabled(enabled);
    if (shown) window.show();
    std::optional<platform::PumpingMessages> pump;
    if (pumping) pump.emplace();

    platform::RunIdleUpdatePass();
    QCOMPARE(window.open_updates, open_updates);
    QCOMPARE(window.acOpen->Enabled(), open_updates > 0);
    QCOMPARE(window.instructions_updates, 0);  // its only button is hidden
  }

  void runsWhenTheEventLoopGoesIdle() {
    platform::InstallIdleUpdatePass();
    TestWindow shown;
    TestWindow hidden;
    shown.open_allowed = true;
    hidden.open_allowed = true;
    shown.show();

    QSignalSpy updates(shown.acOpen, &platform::Action::OnUpdate);
    QVERIFY(updates.wait(5000));
    QVERIFY(shown.RzToolButton2->isEnabled());
    QCOMPARE(shown.instructions_updates, 0);
    QCOMPARE(hidden.open_updates, 0);

    // Later input brings a later pass.
    shown.open_allowed = false;
    QTest::mouseMove(shown.focusHolder);
    QVERIFY(updates.wait(5000));
    QVERIFY(!shown.RzToolButton2->isEnabled());
  }

  void noPassInsideAMessagePump() {
    platform::InstallIdleUpdatePass();
    TestWindow window;
    window.open_allowed = true;
    window.show();
    QSignalSpy updates(window.acOpen, &platform::Action::OnUpdate);
    QVERIFY(updates.wait(5000));

    // The loop goes idle with a pass due (the event below is news); right then, after the
    // pass has been posted, we pump messages the way the folder walk does.
    int updates_in_pump = -1;
    QEventLoop loop;
    QMetaObject::Connection pump_at_idle;
    pump_at_idle = connect(QAbstractEventDispatcher::instance(),
                           &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                             disconnect(pump_at_idle);
                             const int before = window.open_updates;
                             {
                               platform::PumpingMessages pumping;
                               QCoreApplication::processEvents();
                             }
                             updates_in_pump = window.open_updates - before;
                             loop.quit();
                           });
    QEvent news(QEvent::User);
    QCoreApplication::sendEvent(&window, &news);
    loop.exec();
    QCOMPARE(updates_in_pump, 0);

    // The pass that fell due is not lost: it runs at the loop's next idle.
    QVERIFY(updates.wait(5000));
  }
};

QTEST_MAIN(IdleUpdatePassTest)
#include "tst_idle_update_pass.moc"
