// Collects the exit status of started programs we never wait for, so none stays a zombie.
#pragma once

#include <QObject>
#include <QTimer>

#include <sys/types.h>

#include <vector>

namespace platform {

class ChildReaper : public QObject {
  Q_OBJECT

 public:
  explicit ChildReaper(QObject* parent = nullptr);
  ~ChildReaper() override;

  // Reaps the child as soon as it ends: a process descriptor tells the event loop when.
  // Where the system has none, the child is reaped on a later Watch or by a short poll.
  void Watch(pid_t child);

 private:
  void ReapEnded();
  std::vector<pid_t> polled_;
  QTimer poll_;
};

}  // namespace platform
