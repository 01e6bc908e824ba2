/*
 * Builds the report's caption from the executable path and shows an exception's text, with a full
 * stop added, in a modal box. Fatal failures are written to syslog and stderr.
 */
#include "ErrorReport.h"

#include <syslog.h>

#include <cstdio>

#include "ErrorReportBox.h"
#include "EventGuard.h"

namespace platform {

QString ApplicationTitle(const std::string& exePath) {
  const std::size_t slash = exePath.rfind('/');
  std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
  // Without a ".", find gives npos and the whole name stays: "/usr/bin/LIBRARY.bin" gives
  // "LIBRARY", then "Library".
  name = name.substr(0, name.find('.'));
  const QString title = QString::fromLocal8Bit(name);
  if (title.isEmpty()) return title;
  return title.left(1) + title.mid(1).toLower();
}

QString WithFullStop(const QString& message) {
  // "." is 0x2E, so letters and digits get a stop ("Disk full" gives "Disk full."), while "!" and
  // ")" lie below and are left alone.
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void ShowErrorReport(std::exception_ptr error, const QString& title, QWidget* owner) {
  ErrorReportBox box(title, WithFullStop(QString::fromLocal8Bit(ExceptionMessage(error))), owner);
  box.exec();
}

void ReportFatalError(const std::string& message) {
  syslog(LOG_ERR, "%s", message.c_str());
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace platform
