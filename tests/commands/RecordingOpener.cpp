/*
 * Puts a shell script named xdg-open in a temporary folder placed first on PATH, so a launch that
 * looks up xdg-open runs it. The script writes its arguments, each NUL-ended, to a file named
 * after its own process id, and ArgumentsOf reads that file. The destructor puts the saved PATH
 * back.
 */
#include "RecordingOpener.h"

#include <QFile>
#include <QTest>

namespace {

// Writes its arguments, then marks them complete by a rename.
const char* const kScript = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\0' "$@" > "$dir/part.$$" && mv "$dir/part.$$" "$dir/args.$$"
)";

}  // namespace

RecordingOpener::RecordingOpener() : path_(qgetenv("PATH")) {
  QFile script(bin_.filePath("xdg-open"));
  if (!script.open(QIODevice::WriteOnly)) qFatal("cannot write the recording xdg-open");
  script.write(kScript);
  script.close();
  // Owner execute permission is needed, or the PATH lookup would pass over the script.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);
}

RecordingOpener::~RecordingOpener() { qputenv("PATH", path_); }

QByteArray RecordingOpener::ArgumentsOf(pid_t child) const {
  QFile record(bin_.filePath(QStringLiteral("args.%1").arg(child)));
  // Only the rename creates args.<pid>, so once it exists it is complete; after 10 seconds without
  // it the result is empty.
  if (!QTest::qWaitFor([&] { return record.exists(); }, 10000)) return {};
  return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
}
