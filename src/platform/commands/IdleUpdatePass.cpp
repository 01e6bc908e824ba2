#include "IdleUpdatePass.h"

#include "Action.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

void UpdateLinkedActions(QWidget* container) {
  for (QObject* child : container->children()) {
    if (!child->isWidgetType()) continue;
    auto* control = static_cast<QWidget*>(child);
    if (!control->isVisible() || control->isWindow()) continue;
    if (auto* client = dynamic_cast<ActionClient*>(control))
      if (Action* action = client->LinkedAction()) action->Update();
    UpdateLinkedActions(control);
  }
}

// Runs the pass once after each batch of handled events. The dispatcher announces that it
// is about to wait; the pass is not run inside that announcement (it would run deep in the
// dispatcher, where a handler that pumps or opens a dialog re-enters it) but posted, so
// it runs at the event loop's own level like any other handler.
class IdleScheduler : public QObject {
 public:
  explicit IdleScheduler(QObject* application) : QObject(application) {
    application->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &IdleScheduler::AboutToBlock);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent*) override {
    // Our own posted pass is not news; anything else may have changed what actions show.
    if (watched != this) eventsSincePass_ = true;
    return false;
  }

 private:
  void AboutToBlock() {
    if (!eventsSincePass_ || posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &IdleScheduler::Run, Qt::QueuedConnection);
  }

  void Run() {
    posted_ = false;
    if (PumpingMessages::Active()) return;  // still due: the loop's next idle posts it again
    eventsSincePass_ = false;
    RunIdleUpdatePass();
  }

  bool eventsSincePass_ = true;
  bool posted_ = false;
};

}  // namespace

void InstallIdleUpdatePass() {
  // Owned by the application, so it goes with it.
  static QPointer<IdleScheduler> scheduler;
  if (!scheduler) scheduler = new IdleScheduler(qApp);
}

void RunIdleUpdatePass() {
  if (PumpingMessages::Active()) return;
  // A window under a modal one takes no input, so it counts as disabled.
  const QWidget* modal = QApplication::activeModalWidget();
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->isEnabled()) continue;
    if (modal && modal != window) continue;
    UpdateLinkedActions(window);
  }
}

}  // namespace platform
