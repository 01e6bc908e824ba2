// A self-pipe rather than signalfd: signalfd needs the signals blocked, and that mask
// would be inherited by every application we launch.
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <stdexcept>

namespace platform {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP};

extern "C" void WriteSignalToPipe(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(pipeFds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void TerminationSignals::Catch() {
  if (pipeFds[0] >= 0) return;
  // Close-on-exec, so launched applications inherit neither end.
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("Cannot create the signal pipe");
  struct sigaction action = {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : kSignals)
    if (sigaction(signalNumber, &action, nullptr) != 0)
      throw std::runtime_error("Cannot catch the termination signals");
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  Catch();
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReportPending);
}

TerminationSignals::~TerminationSignals() {
  for (int signalNumber : kSignals) std::signal(signalNumber, SIG_DFL);
  delete notifier_;
  close(pipeFds[0]);
  close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

void TerminationSignals::ReportPending() {
  unsigned char byte = 0;
  while (read(pipeFds[0], &byte, 1) == 1) emit Received(byte);
}

}  // namespace platform
