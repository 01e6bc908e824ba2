#include "Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>

#include "ErrorReport.h"
#include "EventGuard.h"
#include "ExecutablePath.h"
#include "HintTimingStyle.h"
#include "MessagePump.h"
#include "PumpingMessages.h"
#include "TerminationSignals.h"

namespace platform {

namespace {

Application* instance = nullptr;

// Qt ends the process itself when it can't reach the window system; that is the platform
// module failing to initialize, so it ends the way any module's failure does.
void FailInitialization(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return;
  }
  ReportFatalError("Runtime error 217 in module platform: " + message.toStdString());
  std::_Exit(kExitInitializationFailed);
}

// The program reads no arguments; Qt gets the program's name alone.
struct QtArguments {
  std::string fallbackName;
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
};

}  // namespace

Module Application::PlatformModule(int argc, char** argv, ProgramIdentity program) {
  auto arguments = std::make_shared<QtArguments>();
  arguments->fallbackName = std::move(program.fallbackName);
  arguments->argv[0] = argc > 0 && argv[0] ? argv[0] : arguments->fallbackName.data();
  auto qtApplication = std::make_shared<std::unique_ptr<QApplication>>();
  return Module{
      "platform",
      [arguments, qtApplication, iconPath = program.iconPath] {
        // From the first moment, so that a signal during start-up ends the run as well. A
        // failure is reported when the application object catches them again.
        TerminationSignals::Catch();
        const QtMessageHandler previous = qInstallMessageHandler(FailInitialization);
        *qtApplication = std::make_unique<QApplication>(arguments->argc, arguments->argv);
        qInstallMessageHandler(previous);
        instance = new Application(iconPath);
      },
      [qtApplication] {
        delete instance;
        qtApplication->reset();
      },
  };
}

Application* Application::Instance() { return instance; }

Application::Application(const QString& iconPath) : title_(ApplicationTitle(ExeName())) {
  QApplication::setStyle(new HintTimingStyle());
  // The program's own icon; windows without one of their own show it.
  if (!iconPath.isEmpty()) QApplication::setWindowIcon(QIcon(iconPath));
  // A long search lets the waiting events through, all of them, then carries on.
  // Nothing meant for idle moments runs while the pump does: the window isn't idle.
  // A long folder walk pumps after every folder; polling more often than every few
  // milliseconds only costs time. A termination signal is taken at once, though: ending
  // the run is what cuts such a long operation short.
  SetMessagePump([this, lastPumped = QElapsedTimer()]() mutable {
    Terminated();
    if (lastPumped.isValid() && lastPumped.elapsed() < 4) return;
    PumpingMessages pumping;
    QCoreApplication::processEvents();
    lastPumped.start();
  });
  // Only Terminate ends the loop, so every way of ending goes the same way.
  QApplication::setQuitOnLastWindowClosed(false);
  // A run that is ending shows no more errors; a report already up ends with the loops.
  SetExceptionReporter([this](std::exception_ptr error) {
    if (!Terminated()) ShowErrorReport(error, title_, mainForm_);
  });
  terminationSignals_ = new TerminationSignals(this);
  connect(terminationSignals_, &TerminationSignals::Received, this, &Application::Terminate);
  // The session manager announces the session's end with a quit event to the application.
  qApp->installEventFilter(this);
}

Application::~Application() {
  SetExceptionReporter({});
  SetMessagePump({});
  forms_.clear();
  instance = nullptr;
}

void Application::Initialize() {}

void Application::AdoptForm(std::unique_ptr<Form> form) {
  Form* created = form.get();
  forms_.push_back(std::move(form));
  created->Created();
  if (!mainForm_) mainForm_ = created;
}

// A request to end that came before the loop had no loop to end; it ends the run here.
void Application::Run() {
  if (mainForm_ && !Terminated()) mainForm_->show();
  if (Terminated()) return;
  QApplication::exec();
}

// exit() ends every loop running, a modal error report's as well as the main one.
void Application::Terminate() {
  const bool first = !terminated_;
  terminated_ = true;
  QMetaObject::invokeMethod(
      qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  if (first) emit Terminating();
}

bool Application::Terminated() {
  if (!terminated_) terminationSignals_->ReportPending();
  return terminated_;
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) Terminate();
  return false;
}

}  // namespace platform
