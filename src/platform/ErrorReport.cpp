/*
 * Helpers for reporting errors: a title made from the executable's name, message text ending in a
 * full stop, a modal critical box, and fatal messages sent to both syslog and standard error.
 */
#include "ErrorReport.h"

#include <QMessageBox>

#include <syslog.h>

#include <cstdio>

#include "EventGuard.h"

namespace platform {

QString ApplicationTitle(const std::string& exePath) {
  const std::size_t slash = exePath.rfind('/');
  std::string name = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
  // Everything from the first dot on is dropped, and the rest is kept as one capital and lower
  // case: "/opt/ZEMBRA.viewer.bin" gives "Zembra".
  name = name.substr(0, name.find('.'));
  const QString title = QString::fromLocal8Bit(name);
  if (title.isEmpty()) return title;
  return title.left(1) + title.mid(1).toLower();
}

QString WithFullStop(const QString& message) {
  // Only a last character above '.' in code, such as a letter or digit, gets a full stop; '.',
  // '!', ')' or a space do not.
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void ShowErrorReport(std::exception_ptr error, const QString& title, QWidget* owner) {
  QMessageBox box(QMessageBox::Critical, title,
                  WithFullStop(QString::fromLocal8Bit(ExceptionMessage(error))), QMessageBox::Ok,
                  owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ReportFatalError(const std::string& message) {
  syslog(LOG_ERR, "%s", message.c_str());
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace platform
