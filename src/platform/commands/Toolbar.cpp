#include "Toolbar.h"

#include "ImageList.h"
#include "ToolButton.h"

#include <QEvent>
#include <QPainter>

namespace platform {

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Toolbar::setRowHeight(int height) {
  rowHeight_ = height;
  Arrange();
}

void Toolbar::setButtonWidth(int width) {
  buttonWidth_ = width;
  ResizeButtons();
}

void Toolbar::setButtonHeight(int height) {
  buttonHeight_ = height;
  ResizeButtons();
}

void Toolbar::setMargin(int margin) {
  margin_ = margin;
  Arrange();
}

void Toolbar::setTopMargin(int margin) {
  topMargin_ = margin;
  Arrange();
}

void Toolbar::setWrapControls(bool wrap) {
  wrapControls_ = wrap;
  Arrange();
}

void Toolbar::setAutoResize(bool on) {
  autoResize_ = on;
  Arrange();
}

void Toolbar::setShowButtonCaptions(bool show) {
  showButtonCaptions_ = show;
  ResizeButtons();
}

void Toolbar::Loaded(QObject* form) {
  images_ = FindComponent<ImageList>(form, imagesName_);
  for (const QPointer<QWidget>& control : controls_)
    if (control) control->removeEventFilter(this);
  controls_.clear();
  for (const QString& name : controlNames_) {
    if (QWidget* control = FindComponent<QWidget>(form, name)) {
      controls_.emplace_back(control);
      // A control that is shown, hidden or resized moves the ones after it.
      control->installEventFilter(this);
    }
  }
  Arrange();
}

void Toolbar::Arrange() {
  int x = margin_;
  int row = 1;
  bool first = true;
  for (const QPointer<QWidget>& control : controls_) {
    if (!control) continue;
    const bool isFirst = first;
    first = false;
    // A control's own Visible flag counts, not whether the window is on screen yet.
    if (!control->isVisibleTo(this)) continue;
    const int width = control->width();
    if (wrapControls_ && !isFirst && x + width > this->width() - margin_) {
      x = margin_;
      ++row;
    }
    const int top = (row - 1) * rowHeight_ + topMargin_ + rowHeight_ / 2 - control->height() / 2;
    control->move(x, top);
    x += width;
  }
  // The window lays the toolbar out along its top edge, so only its height is ours.
  if (autoResize_) setFixedHeight(rowHeight_ * row + 2 * topMargin_);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent: Arrange(); break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void Toolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void Toolbar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Arrange();
}

void Toolbar::paintEvent(QPaintEvent*) {
  // A grooved line along the top edge: shadow above, highlight below.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, 0, width() - 1, 0);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 1, width() - 1, 1);
}

void Toolbar::ResizeButtons() {
  for (ToolButton* button : findChildren<ToolButton*>(Qt::FindDirectChildrenOnly))
    button->AdjustSize();
}

}  // namespace platform
