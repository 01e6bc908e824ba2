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
  // caught now waits in the pipe for the TerminationSignals made later. Calling it again
  // changes nothing.
  static void Catch();

  // Catches the signals, if that hasn't begun, and reports them until destroyed.
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

  // Reports every signal caught so far at once, without waiting for the event loop.
  void ReportPending();

 signals:
  void Received(int signalNumber);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
