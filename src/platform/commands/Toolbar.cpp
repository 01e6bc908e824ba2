#include "Toolbar.h"

#include "ImageList.h"
#include "ToolButton.h"

#include <QEvent>
#include <QPainter>

namespace platform {

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void Toolbar::setRowHeight(int height) {
  row_height_ = height;
  Arrange();
}

void Toolbar::setButtonWidth(int width) {
  button_width_ = width;
  ResizeButtons();
}

void Toolbar::setButtonHeight(int height) {
  button_height_ = height;
  ResizeButtons();
}

void Toolbar::setMargin(int margin) {
  margin_ = margin;
  Arrange();
}

void Toolbar::setTopMargin(int margin) {
  top_margin_ = margin;
  Arrange();
}

void Toolbar::setWrapControls(bool wrap) {
  wrap_controls_ = wrap;
  Arrange();
}

void Toolbar::setAutoResize(bool on) {
  auto_resize_ = on;
  Arrange();
}

void Toolbar::setShowButtonCaptions(bool show) {
  show_button_captions_ = show;
  ResizeButtons();
}

void Toolbar::Loaded(QObject* form) {
  images_ = FindComponent<ImageList>(form, images_name_);
  for (const QPointer<QWidget>& control : controls_)
    if (control) control->removeEventFilter(this);
  controls_.clear();
  for (const QString& name : control_names_) {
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
    const bool is_first = first;
    first = false;
    // A control's own Visible flag counts, not whether the window is on screen yet.
    if (!control->isVisibleTo(this)) continue;
    const int width = control->width();
    if (wrap_controls_ && !is_first && x + width > this->width() - margin_) {
      x = margin_;
      ++row;
    }
    const int top =
        (row - 1) * row_height_ + top_margin_ + row_height_ / 2 - control->height() / 2;
    control->move(x, top);
    x += width;
  }
  // The window lays the toolbar out along its top edge, so only its height is ours.
  if (auto_resize_) setFixedHeight(row_height_ * row + 2 * top_margin_);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      Arrange();
      break;
    default:
      break;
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
