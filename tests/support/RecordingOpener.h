// A recording stand-in for xdg-open, put first on PATH while it lives: each start records
// its arguments, so a test sees what the launcher handed over and in which order.
#pragma once

#include "TempFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTest>

#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

class RecordingOpener {
 public:
  // Records its arguments (NUL-separated), its session and its signal state, then marks
  // itself done. The state is read with builtins only: while the shell waits for a child
  // it blocks every signal for a moment, and a child reading the mask could catch that.
  static constexpr const char* kScript = R"(#!/bin/sh
read -r _ _ _ _ _ session _ < /proc/$$/stat
{
  echo "$session"
  while read -r key value; do
    case $key in SigBlk:|SigIgn:) printf '%s\t%s\n' "$key" "$value" ;; esac
  done < /proc/$$/status
} > "${0%/*}/state.$$"
dir=$(dirname "$0")
printf '%s\0' "$@" > "$dir/args.$$"
: > "$dir/part.$$" && mv "$dir/part.$$" "$dir/done.$$"
)";

  RecordingOpener() : path_(qgetenv("PATH")) {
    QFile script(QString::fromStdString(bin_.File("xdg-open")));
    if (script.open(QIODevice::WriteOnly | QIODevice::Truncate)) script.write(kScript);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QByteArray::fromStdString(bin_.Path()) + ":" + path_);
  }
  ~RecordingOpener() { qputenv("PATH", path_); }

  const std::string& Folder() const { return bin_.Path(); }

  static QByteArray Read(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Each start's arguments, in the order the starts were made (process ids rise).
  QList<QByteArray> Records() const {
    std::map<long, QByteArray> byProcess;
    for (const QString& name : QDir(QString::fromStdString(bin_.Path())).entryList({"args.*"}))
      byProcess[name.mid(5).toLong()] = Read(bin_.Path() + name.toStdString());
    QList<QByteArray> records;
    for (const auto& [process, args] : byProcess) records << args;
    return records;
  }

  // The arguments (each ended by a NUL) of the start with this process id, once it has
  // recorded them; empty when it never does.
  QByteArray ArgumentsOf(pid_t child) const {
    const std::string done = bin_.Path() + "done." + std::to_string(child);
    if (!QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(done)); }, 10000))
      return {};
    return Read(bin_.Path() + "args." + std::to_string(child));
  }

  // True once this process has no child left: every start has ended and been reaped.
  static bool NoChildLeft() {
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (!Read("/proc/self/task/" + task.toStdString() + "/children").trimmed().isEmpty())
        return false;
    return true;
  }

 private:
  TempFolder bin_;
  QByteArray path_;
};
