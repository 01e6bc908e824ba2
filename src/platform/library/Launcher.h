// Hands a file to the desktop's opener (xdg-open), which starts the application associated
// with its type; the launcher never waits for it.
#pragma once

#include "ChildReaper.h"

#include <QObject>
#include <QString>

#include <sys/types.h>

#include <string>

namespace platform {

class Launcher : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Action READ Action WRITE setAction)
  Q_PROPERTY(int Timeout READ Timeout WRITE setTimeout)

 public:
  explicit Launcher(QObject* parent = nullptr);

  // The verb; xdg-open knows only "Open", so it is kept but not passed on.
  QString Action() const { return action_; }
  void setAction(const QString& action) { action_ = action; }
  // Plays no part in the plain launch, which never waits.
  int Timeout() const { return timeout_; }
  void setTimeout(int timeout) { timeout_ = timeout; }

  // Writing only stores the name.
  const std::string& FileName() const { return fileName_; }
  void setFileName(const std::string& fileName) { fileName_ = fileName; }

  // Starts xdg-open (found on PATH) with FileName as its one argument, detached in a
  // session of its own, and returns at once: 0 when it started or FileName is empty,
  // else the errno of the failed start. Shows nothing and throws nothing.
  int Launch();

  // The process the last successful launch started; 0 when the last launch started none.
  pid_t ProcessId() const { return processId_; }

 private:
  QString action_ = QStringLiteral("Open");
  int timeout_ = -1;
  std::string fileName_;
  pid_t processId_ = 0;
  ChildReaper reaper_;
};

}  // namespace platform
