/*
 * A flat button that draws an image-list picture above its caption, with a sunk frame while
 * pressed and a raised one while hovered and enabled. Inside a Toolbar it takes the bar's button
 * size and caption setting, and the bar's image list when it has none of its own. Linked to an
 * Action, it copies the action's caption, picture, enabled and visible state and registers as its
 * client, leaving the client list on relink and on destruction. A left press tracks the mouse, and
 * a release inside clicks.
 */
#include "ToolButton.h"

#include "EventGuard.h"
#include "ImageList.h"
#include "Toolbar.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

// Sizes of a button outside a toolbar.
constexpr int kDefaultButtonSize = 25;
constexpr int kCaptionPadding = 8;
constexpr int kPictureToCaption = 2;

}  // namespace

ToolButton::ToolButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  AdjustSize();
}

ToolButton::~ToolButton() {
  if (action_) action_->RemoveClient(this);
}

void ToolButton::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustSize();
  update();
}

void ToolButton::setImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  update();
}

void ToolButton::Loaded(QObject* form) {
  images_ = FindComponent<ImageList>(form, imagesName_);
  if (auto* action = FindComponent<platform::Action>(form, actionName_)) LinkAction(action);
}

void ToolButton::LinkAction(platform::Action* action) {
  // Leaves the old action first, so a relink never keeps this button in two client lists; a null
  // action just unlinks.
  if (action_) action_->RemoveClient(this);
  action_ = action;
  if (!action) return;
  action->AddClient(this);
  setCaption(action->Caption());
  setImageIndex(action->ImageIndex());
  setEnabled(action->Enabled());
  setVisible(action->Visible());
}

bool ToolButton::ShowsCaption() const {
  auto* bar = qobject_cast<Toolbar*>(parentWidget());
  return !bar || bar->ShowButtonCaptions();
}

// The width is the larger of the base width and the caption's advance plus 8: a caption 40 pixels
// wide outside a toolbar gives max(25, 48) = 48 by 25.
void ToolButton::AdjustSize() {
  auto* bar = qobject_cast<Toolbar*>(parentWidget());
  const int baseWidth = bar ? bar->ButtonWidth() : kDefaultButtonSize;
  const int height = bar ? bar->ButtonHeight() : kDefaultButtonSize;
  const int captionWidth =
      ShowsCaption() ? fontMetrics().horizontalAdvance(caption_) + kCaptionPadding : 0;
  resize(std::max(baseWidth, captionWidth), height);
}

ImageList* ToolButton::PictureSource() const {
  if (images_) return images_;
  auto* bar = qobject_cast<Toolbar*>(parentWidget());
  return bar ? bar->ImageSource() : nullptr;
}

void ToolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool framed = down_ || (hot_ && isEnabled());
  if (framed) qDrawShadePanel(&painter, rect(), palette(), down_, 1);
  const int shift = down_ ? 1 : 0;

  // The system's highlight and shadow colours, those of the toolbar's groove; a disabled
  // palette's own shadow is lighter.
  const QColor highlight = palette().color(QPalette::Active, QPalette::Light);
  const QColor shadow = palette().color(QPalette::Active, QPalette::Dark);

  const ImageList* list = PictureSource();
  const bool hasPicture = list && !list->Pixmap(imageIndex_).isNull();
  const QSize pictureSize = hasPicture ? QSize(list->Width(), list->Height()) : QSize();
  const int textHeight = ShowsCaption() ? fontMetrics().height() : 0;
  // Picture, the 2-pixel gap and the caption are centred as one block; a 16-high picture with
  // 13-high text gives 31, so in a 25-high button top is (25 - 31) / 2 = -3.
  const int contentHeight =
      pictureSize.height() + (!hasPicture || !textHeight ? 0 : kPictureToCaption) + textHeight;
  const int top = (height() - contentHeight) / 2 + shift;

  if (hasPicture) {
    // The disabled form is one pixel larger, down and to the right, from the same corner.
    const QPoint corner((width() - pictureSize.width()) / 2 + shift, top);
    if (isEnabled())
      painter.drawPixmap(corner, list->Pixmap(imageIndex_));
    else
      painter.drawImage(corner, list->Disabled(imageIndex_, highlight, shadow));
  }
  if (textHeight) {
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : shadow);
    const QRect textRect(shift, top + contentHeight - textHeight, width(), textHeight);
    // No Qt::TextShowMnemonic: "&" is an ordinary character here.
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption_);
  }
}

void ToolButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  tracking_ = true;
  down_ = true;
  update();
}

void ToolButton::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  const bool inside = rect().contains(event->position().toPoint());
  // Only crossing the edge repaints: a press dragged out looks raised again, and dragged back in
  // looks sunk again.
  if (inside == down_) return;
  down_ = inside;
  update();
}

void ToolButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return;
  tracking_ = false;
  down_ = false;
  update();
  // Clicks only when released inside the button, so moving off before releasing cancels the press.
  if (rect().contains(event->position().toPoint())) Click();
}

// A linked action takes the click whole: Execute updates it and runs it only if enabled, and
// OnClick is raised only for unlinked buttons.
void ToolButton::Click() {
  if (action_) {
    action_->Execute();
    return;
  }
  RaiseEvent([this] { emit OnClick(this); });
}

void ToolButton::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hot_ = true;
  update();
}

void ToolButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hot_ = false;
  update();
}

void ToolButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    // A new parent may be a toolbar with other button sizes or caption settings, so the size is
    // worked out again.
    case QEvent::ParentChange: AdjustSize(); break;
    case QEvent::EnabledChange:
      // A press that was under way when the button was disabled gives no click.
      if (!isEnabled()) tracking_ = down_ = false;
      break;
    default: break;
  }
}

}  // namespace platform
