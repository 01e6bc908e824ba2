#include "ChildReaper.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int kPollMilliseconds = 1000;

// Through syscall: the C library's wrapper is newer than some systems we build on.
int OpenProcessDescriptor(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
#else
  (void)child;
  return -1;
#endif
}

}  // namespace

ChildReaper::ChildReaper(QObject* parent) : QObject(parent) {
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &ChildReaper::ReapEnded);
}

ChildReaper::~ChildReaper() {
  // Children still running now are reaped by init once the program ends.
  // A disabled notifier's child was reaped and its descriptor closed already.
  for (QSocketNotifier* notifier : findChildren<QSocketNotifier*>())
    if (notifier->isEnabled()) close(notifier->socket());
  ReapEnded();
}

void ChildReaper::Watch(pid_t child) {
  ReapEnded();
  const int descriptor = OpenProcessDescriptor(child);
  if (descriptor < 0) {
    polled_.push_back(child);
    poll_.start();
    return;
  }
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [child, descriptor, notifier] {
    waitpid(child, nullptr, WNOHANG);
    notifier->setEnabled(false);
    close(descriptor);
    notifier->deleteLater();
  });
}

void ChildReaper::ReapEnded() {
  polled_.erase(std::remove_if(polled_.begin(), polled_.end(),
                               [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                polled_.end());
  if (polled_.empty()) poll_.stop();
}

}  // namespace platform
