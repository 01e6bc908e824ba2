#include "ErrorReportBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "CentredRect.h"
#include "FrameExtents.h"

namespace platform {

namespace {

// A title bar holds, besides the caption, at most a window-menu icon and the minimize,
// maximize and close buttons, each about as wide as the bar is high, with padding around
// them and the caption: six bar heights in all.
constexpr int TitleBarRoom = 6;

QWidget* OnScreen(QWidget* owner) { return owner && owner->isVisible() ? owner : nullptr; }

}  // namespace

ErrorReportBox::ErrorReportBox(const QString& caption, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, OnScreen(owner)) {
  setWindowModality(Qt::ApplicationModal);
}

int ErrorReportBox::CaptionWidth(const QString& caption, const QFont& font, int titleBarHeight) {
  QFont bold = font;
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(caption) + TitleBarRoom * titleBarHeight;
}

// The message box sizes itself to its text whenever its layout is redone; the caption
// gets its room back each time, in the same turn, so no narrower box is ever painted.
bool ErrorReportBox::event(QEvent* event) {
  const bool handled = QMessageBox::event(event);
  if (event->type() == QEvent::LayoutRequest && isVisible()) widenForCaption();
  return handled;
}

// The box is not mapped yet: its frame can still be asked for, and its final size and
// place come before anything reaches the screen.
void ErrorReportBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);
  if (event->spontaneous()) return;
  frame_ = FrameExtentsBeforeShowing(*this);
  widenForCaption();
  const QMargins margins = frame_.value_or(QMargins());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                     : screen       ? screen->geometry()
                                    : QRect();
  const QRect outer = CentredRect(area, size().grownBy(margins));
  if (frame_)
    setGeometry(outer.marginsRemoved(margins));
  else
    move(outer.topLeft());
}

void ErrorReportBox::widenForCaption() {
  const QMargins margins = frame_.value_or(QMargins());
  // Without a known frame, the bar is taken as high as a caption line with some room.
  const int barHeight = margins.top() > 0 ? margins.top() : fontMetrics().height() + 8;
  const int needed =
      CaptionWidth(windowTitle(), font(), barHeight) - margins.left() - margins.right();
  if (width() < needed) setFixedSize(needed, height());
}

}  // namespace platform
