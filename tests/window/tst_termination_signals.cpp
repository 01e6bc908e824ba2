// SIGTERM and SIGHUP reach the event loop as a report, not inside the signal handler.
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include "TerminationSignals.h"

class TestTerminationSignals : public QObject {
  Q_OBJECT

 private:
  static void SignalRows() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
  }

 private slots:
  void reportsTheSignalFromTheLoop_data() { SignalRows(); }

  void reportsTheSignalFromTheLoop() {
    QFETCH(int, signalNumber);
    platform::TerminationSignals termination;
    QSignalSpy received(&termination, &platform::TerminationSignals::Received);
    ::raise(signalNumber);
    QCOMPARE(received.count(), 0);
    QVERIFY(received.wait());
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
  }

  void reportsASignalCaughtBeforeThereWasALoop_data() { SignalRows(); }

  // As during start-up: caught before anything can report it, then reported on demand.
  void reportsASignalCaughtBeforeThereWasALoop() {
    QFETCH(int, signalNumber);
    platform::TerminationSignals::Catch();
    ::raise(signalNumber);
    platform::TerminationSignals termination;
    QSignalSpy received(&termination, &platform::TerminationSignals::Received);
    termination.ReportPending();
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
  }

  // A log-off may send SIGHUP and SIGTERM together: the second, coming after the run has
  // stopped listening, must not kill the process as it ends.
  void keepsCatchingOnceTheListenerHasGone() {
    { platform::TerminationSignals termination; }
    ::raise(SIGTERM);
    platform::TerminationSignals later;
    QSignalSpy received(&later, &platform::TerminationSignals::Received);
    later.ReportPending();
    QCOMPARE(received.count(), 1);
  }

  void leavesTheSignalMaskAlone() {
    platform::TerminationSignals termination;
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    QVERIFY(!sigismember(&blocked, SIGTERM));
    QVERIFY(!sigismember(&blocked, SIGHUP));
  }
};

QTEST_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
