// The plain launch, with a recording stand-in for xdg-open put first on PATH: the file
// name arrives as one intact argument, the child starts detached and is reaped.
#include "Launcher.h"
#include "RecordingOpener.h"
#include "TempFolder.h"

#include <QTest>

#include <signal.h>
#include <unistd.h>

#include <memory>

using platform::Launcher;

class TestLauncher : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void fileNameArrivesIntact_data();
  void fileNameArrivesIntact();
  void childStartsDetachedWithCleanSignals();
  void emptyFileNameDoesNothing();
  void missingOpenerReportsItsError();

 private:
  // Launches and waits until the stand-in has recorded and ended and has been reaped.
  void LaunchAndWait(Launcher& launcher);

  // Exists from initTestCase to cleanupTestCase; its Folder() holds the args., state. and done.
  // records, each named by the child's process id.
  std::unique_ptr<RecordingOpener> opener_;
};

void TestLauncher::initTestCase() { opener_ = std::make_unique<RecordingOpener>(); }

void TestLauncher::cleanupTestCase() { opener_.reset(); }

void TestLauncher::LaunchAndWait(Launcher& launcher) {
  QCOMPARE(launcher.Launch(), 0);
  const pid_t child = launcher.ProcessId();
  QVERIFY(child > 0);
  const QString done = QString::fromStdString(opener_->Folder() + "done." + std::to_string(child));
  const QString process = QStringLiteral("/proc/%1").arg(child);
  // A child that has ended but was not reaped keeps its /proc entry as a zombie.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(process), 10000);
}

void TestLauncher::fileNameArrivesIntact_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::newRow("blanks") << QByteArray("Lease  form 2.pdf");
  QTest::newRow("quotes") << QByteArray("it's \"the\" form.pdf");
  QTest::newRow("command substitution") << QByteArray("$(touch pwned) `touch pwned`.pdf");
  QTest::newRow("hash and percent") << QByteArray("#1 100% %s %1.xls");
  QTest::newRow("leading dash") << QByteArray("-n --help.pdf");
  QTest::newRow("backslash, semicolon, newline") << QByteArray("a\\b; c\nd.pdf");
  QTest::newRow("not valid UTF-8") << QByteArray("caf\xe9.pdf");
}

void TestLauncher::fileNameArrivesIntact() {
  QFETCH(QByteArray, name);
  TempFolder documents;
  const std::string fileName = documents.Path() + name.toStdString();

  Launcher launcher;
  launcher.setFileName(fileName);
  LaunchAndWait(launcher);
  // A failed QCOMPARE inside LaunchAndWait returns only from the helper, so this check stops the
  // test before it reads a ProcessId that may be meaningless.
  if (QTest::currentTestFailed()) return;
  const pid_t child = launcher.ProcessId();

  // The record must equal the full path followed by a single NUL: one argument, with nothing split
  // off, expanded or added.
  QCOMPARE(RecordingOpener::Read(opener_->Folder() + "args." + std::to_string(child)),
           QByteArray::fromStdString(fileName) + '\0');
  // Had a shell expanded the "command substitution" row's name, touch would have created "pwned"
  // in the documents folder or the current one.
  QVERIFY(!QFile::exists(QString::fromStdString(documents.Path() + "pwned")));
  QVERIFY(!QFile::exists(QStringLiteral("pwned")));
}

void TestLauncher::childStartsDetachedWithCleanSignals() {
  // Whatever this process blocks or ignores must not reach the started application.
  sigset_t blocked;
  sigset_t previousMask;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  // SIGUSR2 is blocked and SIGUSR1 ignored in this process before the launch. Both are restored
  // right after the wait, before any early return, so later test functions start unaffected.
  QCOMPARE(sigprocmask(SIG_BLOCK, &blocked, &previousMask), 0);
  struct sigaction ignore = {};
  struct sigaction previousAction = {};
  ignore.sa_handler = SIG_IGN;
  QCOMPARE(sigaction(SIGUSR1, &ignore, &previousAction), 0);

  Launcher launcher;
  launcher.setFileName("/x.pdf");
  LaunchAndWait(launcher);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGUSR1, &previousAction, nullptr);
  if (QTest::currentTestFailed()) return;
  const pid_t child = launcher.ProcessId();
  const QList<QByteArray> state =
      RecordingOpener::Read(opener_->Folder() + "state." + std::to_string(child)).split('\n');
  QCOMPARE(state.value(0), QByteArray::number(child));  // leads a session of its own
  QCOMPARE(state.value(1), QByteArray("SigBlk:\t0000000000000000"));
  // mid(8) skips the "SigIgn:\t" prefix and parses the hex mask. Bit SIGUSR1 - 1 (0x200 where
  // SIGUSR1 is 10) must be clear, meaning the child does not inherit the ignored disposition.
  QVERIFY2(!(state.value(2).mid(8).toULongLong(nullptr, 16) & (1ull << (SIGUSR1 - 1))),
           state.value(2).constData());
}

void TestLauncher::emptyFileNameDoesNothing() {
  Launcher launcher;
  launcher.setFileName("/earlier.pdf");
  LaunchAndWait(launcher);
  if (QTest::currentTestFailed()) return;
  const pid_t earlier = launcher.ProcessId();

  // An empty name makes Launch return 0 without starting anything, shown by ProcessId still giving
  // the earlier child.
  launcher.setFileName("");
  QCOMPARE(launcher.Launch(), 0);
  QCOMPARE(launcher.ProcessId(), earlier);
}

void TestLauncher::missingOpenerReportsItsError() {
  TempFolder emptyBin;
  // PATH is reduced to one empty folder, so no opener can be found.
  qputenv("PATH", QByteArray::fromStdString(emptyBin.Path()));
  Launcher launcher;
  launcher.setFileName("/x.pdf");
  const int result = launcher.Launch();
  opener_.reset();
  opener_ = std::make_unique<RecordingOpener>();

  QCOMPARE(result, ENOENT);
  QCOMPARE(launcher.ProcessId(), 0);
}

QTEST_MAIN(TestLauncher)
#include "tst_Launcher.moc"
