#include "Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <vector>

#include "Application.h"
#include "CentredRect.h"
#include "Component.h"
#include "EventGuard.h"
#include "FrameExtents.h"
#include "WindowFonts.h"

namespace platform {

namespace {

const char kAlignProperty[] = "Align";
const char kStoredTopProperty[] = "StoredTop";

QString AlignOf(const QObject* object) { return object->property(kAlignProperty).toString(); }

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::setFontName(const QString& name) {
  EnsureFontFamily(name);
  QFont changed = font();
  changed.setFamily(name);
  setFont(changed);
}

void Form::setFontHeight(int height) {
  fontHeight_ = height;
  QFont changed = font();
  if (height < 0)
    changed.setPixelSize(-height);
  else if (height > 0)
    changed.setPointSize(height);
  setFont(changed);
}

void Form::Created() {
  LoadComponents(this);
  WatchAlignedChildren();
  Realign();
  RaiseEvent([this] { emit OnCreate(this); });
}

void Form::setVisible(bool visible) {
  // The show event fires once, before the window first reaches the screen; restoring a
  // minimized window doesn't come through here.
  if (visible && !shown_ && isWindow()) {
    shown_ = true;
    RaiseEvent([this] { emit OnShow(this); });
    // A request to end the run that came while the show event ran: the window never appears.
    Application* application = Application::Instance();
    if (application && application->Terminated()) return;
    PlaceOnScreenCentre();
  }
  QWidget::setVisible(visible);
}

// The stored size and minimum size are the window's outer size, frame included. Where the
// window manager tells the frame beforehand, the window opens at exactly that outer size
// and its inside goes where the frame leaves it; otherwise its inside takes the stored size
// and its frame starts at the centred place.
void Form::PlaceOnScreenCentre() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect outer = CentredRect(screen->geometry(), size());
  if (const std::optional<QMargins> frame = FrameExtentsBeforeShowing(*this)) {
    setMinimumSize(minimumSize().shrunkBy(*frame));
    setGeometry(outer.marginsRemoved(*frame));
  } else {
    move(outer.topLeft());
  }
}

void Form::WatchAlignedChildren() {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (AlignOf(child).isEmpty()) continue;
    child->setProperty(kStoredTopProperty, child->y());
    child->installEventFilter(this);
  }
}

void Form::Realign() {
  if (aligning_) return;
  aligning_ = true;
  std::vector<QWidget*> tops;
  QWidget* client = nullptr;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    const QString align = AlignOf(child);
    if (align == QLatin1String("alTop")) tops.push_back(child);
    if (align == QLatin1String("alClient")) client = child;
  }
  std::stable_sort(tops.begin(), tops.end(), [](const QWidget* a, const QWidget* b) {
    return a->property(kStoredTopProperty).toInt() < b->property(kStoredTopProperty).toInt();
  });
  int top = 0;
  for (QWidget* child : tops) {
    child->setGeometry(0, top, width(), child->height());
    top += child->height();
  }
  if (client) client->setGeometry(0, top, width(), std::max(0, height() - top));
  aligning_ = false;
}

bool Form::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) Realign();
  return QWidget::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Resize: Realign(); break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void Form::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Realign();
}

void Form::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the run; nothing asks first. The window stays on screen
  // until the run ends and destroys it.
  if (Application* application = Application::Instance();
      application && application->MainForm() == this) {
    application->Terminate();
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace platform
