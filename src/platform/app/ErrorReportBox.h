// The box of the default error report: a dialog with the stop icon and one OK button,
// wide enough for the window manager to show its whole caption, centred on its owner's
// window or, without a visible owner, on the screen.
#pragma once

#include <QMessageBox>

namespace platform {

class ErrorReportBox : public QMessageBox {
 public:
  // owner counts only while it is on screen.
  ErrorReportBox(const QString& caption, const QString& text, QWidget* owner);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace platform
