// SIGTERM and SIGHUP end the run like a close: the signal handler only writes to a pipe,
// and the event loop reads it and reports the signal from there.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Starts catching the signals before there is an event loop to hear of them: a signal
  // caught now waits in the pipe for the TerminationSignals made later. Once caught, they
  // stay caught until the process ends. Returns false when they can't be caught; calling
  // it again after that tries again.
  static bool Catch();

  // Catches the signals, if that hasn't begun, and reports them until destroyed.
  explicit TerminationSignals(QObject* parent = nullptr);

  // Reports every signal caught so far at once, without waiting for the event loop. When
  // none has come it costs no system call, so a long loop may ask at every turn.
  void ReportPending();

 signals:
  void Received(int signalNumber);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
