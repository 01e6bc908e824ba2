// A stand-in for xdg-open, first on PATH while it lives: it records the arguments of each
// start, so a test sees what would have been opened and the real opener never runs.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <sys/types.h>

class RecordingOpener {
 public:
  RecordingOpener();
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // The arguments the start with this process id received, each ended by a NUL; waits
  // until the stand-in has recorded them. Empty when it never does.
  QByteArray ArgumentsOf(pid_t child) const;

 private:
  QTemporaryDir bin_;
  QByteArray path_;
};
