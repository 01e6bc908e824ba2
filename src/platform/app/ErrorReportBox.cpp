#include "ErrorReportBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <optional>

#include "CentredRect.h"
#include "FrameExtents.h"

namespace platform {

namespace {

// A title bar holds, besides the caption, at most a window-menu icon and the minimize,
// maximize and close buttons, each about as wide as the bar is high, with padding around
// them and the caption: six bar heights in all.
constexpr int kTitleBarRoom = 6;

QWidget* OnScreen(QWidget* owner) { return owner && owner->isVisible() ? owner : nullptr; }

// The outer width a title bar needs to show the whole caption: its text in a bold face
// (as title bars mostly draw it) and room for the bar's buttons and padding.
int CaptionWidth(const QString& caption, const QFont& font, int titleBarHeight) {
  QFont bold = font;
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(caption) + kTitleBarRoom * titleBarHeight;
}

}  // namespace

ErrorReportBox::ErrorReportBox(const QString& caption, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, OnScreen(owner)) {
  setWindowModality(Qt::ApplicationModal);
  // Some desktop themes put a picture on dialog buttons; the report's OK is a plain button.
  button(QMessageBox::Ok)->setIcon(QIcon());
}

// A message box sizes itself again to its text whenever its layout is redone, and then
// moves to where it believes it is, which before the window manager has caught up can be
// its first place. Once shown, this box keeps the size and place it was shown with.
bool ErrorReportBox::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest && isVisible()) return QDialog::event(event);
  return QMessageBox::event(event);
}

// The message box has sized itself to its text; the window isn't mapped yet, so its frame
// can still be asked for, and its final size and place come before anything is on screen.
void ErrorReportBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (event->spontaneous()) return;
  const std::optional<QMargins> frame = FrameExtentsBeforeShowing(*this);
  const QMargins margins = frame.value_or(QMargins());
  // Without a known frame, the bar is taken as high as a caption line with some room.
  const int barHeight = margins.top() > 0 ? margins.top() : fontMetrics().height() + 8;
  const int needed =
      CaptionWidth(windowTitle(), font(), barHeight) - margins.left() - margins.right();
  if (width() < needed) setFixedSize(needed, height());

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                     : screen       ? screen->geometry()
                                    : QRect();
  const QRect outer = CentredRect(area, size().grownBy(margins));
  if (frame)
    setGeometry(outer.marginsRemoved(margins));
  else
    move(outer.topLeft());
}

}  // namespace platform
