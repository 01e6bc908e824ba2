// The box of the default error report: a dialog with the stop icon and one OK button,
// wide enough for the window manager to show its whole caption, centred on its owner's
// window or, without a visible owner, on the screen.
#pragma once

#include <QMargins>
#include <QMessageBox>

#include <optional>

namespace platform {

class ErrorReportBox : public QMessageBox {
 public:
  // owner counts only while it is on screen.
  ErrorReportBox(const QString& caption, const QString& text, QWidget* owner);

  // The outer width the window manager's title bar needs to show the whole caption: its
  // text in a bold face and room for the bar's buttons and padding.
  static int CaptionWidth(const QString& caption, const QFont& font, int titleBarHeight);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void widenForCaption();

  std::optional<QMargins> frame_;
};

}  // namespace platform
