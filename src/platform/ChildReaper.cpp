/*
 * Reaps child processes so they don't stay as zombies. Watch asks the kernel for a process
 * descriptor; when it turns readable at the child's end, the child is waited for and the
 * descriptor closed. Without one, the pid goes into polled_, which a once-a-second timer reaps and
 * which exists only while polled_ is not empty. The destructor closes the descriptors still
 * watched and reaps what has ended.
 */
#include "ChildReaper.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int PollMilliseconds = 1000;

// Through syscall: the C library's wrapper is newer than some systems we build on.
int OpenProcessDescriptor(pid_t child) {
#ifdef SYS_pidfd_open
  // A failure returns -1, which sends the child to polling.
  return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
#else
  (void)child;
  return -1;
#endif
}

}  // namespace

ChildReaper::ChildReaper(QObject* parent) : QObject(parent) {}

ChildReaper::~ChildReaper() {
  // Children still running now are reaped by init once the program ends.
  for (QSocketNotifier* notifier : findChildren<QSocketNotifier*>()) close(notifier->socket());
  ReapEnded();
}

void ChildReaper::Watch(pid_t child) {
  ReapEnded();
  const int descriptor = OpenProcessDescriptor(child);
  if (descriptor < 0) {
    polled_.push_back(child);
    // Only the first polled child starts a timer; it deletes itself once the list empties, so a
    // later Watch starts a new one.
    if (polled_.size() == 1) {
      auto* timer = new QTimer(this);
      connect(timer, &QTimer::timeout, this, [this, timer] {
        ReapEnded();
        if (polled_.empty()) timer->deleteLater();
      });
      timer->start(PollMilliseconds);
    }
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
  // waitpid returns 0 while the child runs; a reaped pid or -1 on error both drop the entry.
  polled_.erase(std::remove_if(polled_.begin(), polled_.end(),
                               [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                polled_.end());
}

}  // namespace platform
