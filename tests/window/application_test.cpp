// The whole run through the application object: create and show events in their places,
// and each way of ending the run giving exit code 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStyle>
#include <QTimer>

#include <csignal>
#include <string>
#include <vector>

#include "Application.h"
#include "ErrorReport.h"
#include "MessagePump.h"

namespace {

// Events in order, shared by the form's handlers and the captureless timer callback; cleared at
// the start of each run.
std::vector<std::string> trace;

// Records at create whether the application already names it the main form, and at show whether it
// is visible yet; the run expects no for both.
class RecordingForm : public platform::Form {
 public:
  RecordingForm() {
    connect(this, &Form::OnCreate, this, [this] {
      const bool isMain = platform::Application::Instance()->MainForm() == this;
      trace.push_back(std::string("create main=") + (isMain ? "yes" : "no"));
    });
    connect(this, &Form::OnShow, this, [this] {
      trace.push_back(std::string("show visible=") + (isVisible() ? "yes" : "no"));
    });
  }
};

// Set by CreateForm; the test expects the run to null it when it destroys the window.
RecordingForm* mainForm = nullptr;

struct Ending {
  const char* name;
  void (*end)();
};

class ApplicationRunTest : public ::testing::TestWithParam<Ending> {};

TEST_P(ApplicationRunTest, RunsTheStartUpSequenceAndEndsWithZero) {
  trace.clear();
  char program[] = "application_test";
  char* argv[] = {program, nullptr};
  const int exitCode = platform::RunModules(
      {platform::Application::PlatformModule(1, argv)},
      [] {
        platform::Application& application = *platform::Application::Instance();
        application.Initialize();
        application.CreateForm(mainForm);
        EXPECT_EQ(application.MainForm(), mainForm);
        // The tooltip delay is expected to be 500 ms after Initialize.
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        // A long search lets waiting events through the pump the application installs.
        bool dispatched = false;
        // A queued call runs only if ProcessMessages dispatches posted events.
        QMetaObject::invokeMethod(
            qApp, [&dispatched] { dispatched = true; }, Qt::QueuedConnection);
        platform::ProcessMessages();
        EXPECT_TRUE(dispatched);
        // Runs once Run's loop starts: it records that the window is visible, then ends the run in
        // the row's way.
        QTimer::singleShot(0, [] {
          trace.push_back(std::string("loop visible=") + (mainForm->isVisible() ? "yes" : "no"));
          GetParam().end();
        });
        application.Run();
        // The window stays on screen until the run ends and destroys it.
        trace.push_back(std::string("run returned visible=") +
                        (mainForm->isVisible() ? "yes" : "no"));
      },
      platform::ReportFatalError);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(mainForm, nullptr) << "the variable outlived its window";
  // Create and show come before the window is on screen; it is visible once the loop runs and
  // still visible after Run returns.
  EXPECT_EQ(trace, (std::vector<std::string>{"create main=no", "show visible=no",
                                             "loop visible=yes", "run returned visible=yes"}));
}

// Each row ends the run in a different way: closing the main form, raising SIGTERM or SIGHUP, or
// delivering a Quit event. Every one must give exit code 0.
INSTANTIATE_TEST_SUITE_P(Endings, ApplicationRunTest,
                         ::testing::Values(Ending{"close", [] { mainForm->close(); }},
                                           Ending{"sigterm", [] { std::raise(SIGTERM); }},
                                           Ending{"sighup", [] { std::raise(SIGHUP); }},
                                           Ending{"session_quit",
                                                  [] {
                                                    // sendEvent delivers the event synchronously, inside
                                                    // the timer callback.
                                                    QEvent quit(QEvent::Quit);
                                                    QCoreApplication::sendEvent(qApp, &quit);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
