// A self-pipe rather than signalfd: signalfd needs the signals blocked, and that mask
// would be inherited by every application we launch.
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <stdexcept>

namespace platform {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP};

// Set once a signal's byte is in the pipe, so that asking costs no read while none came.
std::atomic<bool> signalWaiting{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may touch it");

extern "C" void WriteSignalToPipe(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(pipeFds[1], &byte, 1);
  signalWaiting.store(true);
  errno = savedErrno;
}

}  // namespace

// The pipe and the handler last as long as the process: a log-off may send SIGHUP and
// SIGTERM together, and the second must not kill a run that is ending with the first.
bool TerminationSignals::Catch() {
  // Close-on-exec, so launched applications inherit neither end.
  if (pipeFds[0] < 0 && pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : kSignals)
    if (sigaction(signalNumber, &action, nullptr) != 0) return false;
  return true;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (!Catch()) throw std::runtime_error("Cannot catch the termination signals");
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReportPending);
}

// A byte written just before its flag is set waits for the next call; the notifier keeps
// firing until it is read.
void TerminationSignals::ReportPending() {
  if (!signalWaiting.load(std::memory_order_relaxed) || !signalWaiting.exchange(false)) return;
  unsigned char byte = 0;
  while (read(pipeFds[0], &byte, 1) == 1) emit Received(byte);
}

}  // namespace platform
