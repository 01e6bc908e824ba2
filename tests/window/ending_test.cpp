// Ending at any moment: SIGTERM, SIGHUP or the session's end, whenever it comes, ends the run
// with exit code 0 soon after, and a window that isn't on screen by then never appears; a
// request during the library build cuts it short. Each run is a process of its own, as the
// program's is: the run is the whole process's business.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>

#include <signal.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Application.h"
#include "ErrorReport.h"
#include "EventGuard.h"
#include "IdleUpdatePass.h"
#include "QelFinddirs.h"
#include "TempFolder.h"
#include "UZembraDokvane.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the session manager sends when the user's log-off or a shutdown goes ahead.
void SendSessionEnd() {
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
}

struct Request {
  const char* name;
  void (*send)();       // on the user-interface thread, from within the run
  void (*sendLater)();  // from another thread, as the system or the session manager does
};

const Request kRequests[] = {
    {"SIGTERM", [] { std::raise(SIGTERM); }, [] { kill(getpid(), SIGTERM); }},
    {"SIGHUP", [] { std::raise(SIGHUP); }, [] { kill(getpid(), SIGHUP); }},
    {"session_end", SendSessionEnd,
     [] { QMetaObject::invokeMethod(qApp, SendSessionEnd, Qt::QueuedConnection); }},
};

// When the request was sent, in nanoseconds of the steady clock; 0 until then.
std::atomic<Clock::rep> requestedAt{0};

void Send(void (*send)()) {
  requestedAt = Clock::now().time_since_epoch().count();
  send();
}

// Far below the time the slowed build takes after the request (over 1.5 s), far above what
// the run needs to end (well under 0.2 s, sanitizers included).
constexpr auto kEndBound = std::chrono::seconds(1);

enum class When {
  StartUp,            // in a module's initialization, before any window exists
  Build,              // while the search walks the library, at a given folder
  BuildAtRandom,      // from another thread, at a random moment of a slow build
  ShowErrorReport,    // while the report of an error that escaped the show event is up
  ErrorAfterRequest,  // the show event fails after the request has come
  LoopErrorReport,    // while the report of an error in the message loop is up
};

struct Moment {
  const char* name;
  When when;
  int folder;  // Build: the folder, counted as the search finds them, at which it comes
  // What the run must show: how often the show event ran and which windows appeared.
  int showEvents;
  const char* appeared;
};

constexpr int kLibraryFolders = 30;
// The slow build: each folder found takes the search this long, so the walk of the whole
// library lasts 3 s, and the request comes within its first half.
constexpr int kSlowLibraryFolders = 300;
constexpr auto kSlowFolderTime = std::chrono::milliseconds(10);
constexpr int kRandomMomentMaxMs = 1500;

const Moment kMoments[] = {
    {"start_up", When::StartUp, 0, 0, "none"},
    {"build_first_folder", When::Build, 1, 1, "none"},
    {"build_middle_folder", When::Build, kLibraryFolders / 2, 1, "none"},
    {"build_last_folder", When::Build, kLibraryFolders, 1, "none"},
    {"build_at_random_moment", When::BuildAtRandom, 0, 1, "none"},
    {"show_error_report", When::ShowErrorReport, 0, 1, "error report"},
    {"error_after_request", When::ErrorAfterRequest, 0, 1, "none"},
    {"loop_error_report", When::LoopErrorReport, 0, 1, "main window, error report"},
};

void PrintTo(const Request& request, std::ostream* out) { *out << request.name; }
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

struct Observed {
  int showEvents = 0;
  std::string appeared;
  // A call posted for after the run should have ended was taken by a message loop.
  bool loopRanOn = false;
  bool windowOutlivedRun = false;
  // What the build made after the request: folders the search found, folder nodes.
  int foundAfterRequest = 0;
  int folderNodes = 0;
  bool endedSoon = false;
};

std::string Summary(const Observed& observed) {
  auto yesNo = [](bool value) { return value ? "yes" : "no"; };
  return "show events: " + std::to_string(observed.showEvents) +
         "; appeared: " + observed.appeared + "; loop ran on: " + yesNo(observed.loopRanOn) +
         "; window outlived the run: " + yesNo(observed.windowOutlivedRun) +
         "; found after the request: " + std::to_string(observed.foundAfterRequest) +
         "; folder nodes: " + std::to_string(observed.folderNodes) +
         "; ended soon after the request: " + yesNo(observed.endedSoon);
}

// Sends the request from another thread at a random moment, unless the run ends first.
class LaterRequest {
 public:
  explicit LaterRequest(const Request& request) {
    std::random_device seed;
    const int ms = std::uniform_int_distribution<int>(0, kRandomMomentMaxMs)(seed);
    std::fprintf(stderr, "request %d ms into the walk\n", ms);
    thread_ = std::thread([this, &request, ms] {
      std::unique_lock lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return runEnded_; }))
        Send(request.sendLater);
    });
  }
  ~LaterRequest() {
    {
      std::lock_guard lock(mutex_);
      runEnded_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  LaterRequest(const LaterRequest&) = delete;
  LaterRequest& operator=(const LaterRequest&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool runEnded_ = false;
  std::thread thread_;
};

// Names every window that reaches the screen, in order.
class AppearanceLog : public QObject {
 public:
  explicit AppearanceLog(std::string& log) : log_(log) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !widget || !widget->isWindow()) return false;
    const char* name = widget == frmViewerMain              ? "main window"
                       : qobject_cast<QMessageBox*>(widget) ? "error report"
                                                            : "another window";
    log_ += log_.empty() ? name : std::string(", ") + name;
    return false;
  }

 private:
  std::string& log_;
};

// If a message loop runs after all, this ends it, so the run still ends and tells.
void PostLoopProbe(Observed& observed) {
  QMetaObject::invokeMethod(
      frmViewerMain,
      [&observed] {
        observed.loopRanOn = true;
        frmViewerMain->close();
      },
      Qt::QueuedConnection);
}

// Posted before an error is raised, so it runs in the error report's own loop. Before the
// message loop, none may run once the report has gone.
void SendFromTheErrorReport(const Request& request, Observed& observed, bool beforeTheLoop) {
  QMetaObject::invokeMethod(
      qApp,
      [&request, &observed, beforeTheLoop] {
        QWidget* report = QApplication::activeModalWidget();
        if (report && beforeTheLoop)
          QObject::connect(report, &QObject::destroyed, [&observed] { PostLoopProbe(observed); });
        Send(request.send);
      },
      Qt::QueuedConnection);
}

// What the show event does after the library build, at each moment.
void AfterTheBuild(const Moment& moment, const Request& request, Observed& observed) {
  observed.folderNodes = frmViewerMain->LibList->Items().Item(0)->Count();
  switch (moment.when) {
    case When::StartUp:
    case When::Build:
    case When::BuildAtRandom: PostLoopProbe(observed); break;
    case When::ShowErrorReport:
      SendFromTheErrorReport(request, observed, true);
      throw std::runtime_error("Show failed");
    case When::ErrorAfterRequest:
      PostLoopProbe(observed);
      Send(request.send);
      throw std::runtime_error("Show failed");
    case When::LoopErrorReport:
      QMetaObject::invokeMethod(
          frmViewerMain,
          [&request, &observed] {
            platform::RaiseEvent([&request, &observed] {
              SendFromTheErrorReport(request, observed, false);
              throw std::runtime_error("Handler failed");
            });
          },
          Qt::QueuedConnection);
      break;
  }
}

}  // namespace

class EndingTest : public ::testing::TestWithParam<std::tuple<Moment, Request>> {
 protected:
  // Runs the program's start-up sequence on a library of its own with the request coming
  // at the moment, and ends the process with the run's exit code after writing what it saw.
  [[noreturn]] static void RunTheProgram(const Moment& moment, const Request& request) {
    Observed observed;
    int exitCode = -1;
    {
      TempFolder library;
      const int folders = moment.when == When::Build           ? kLibraryFolders
                          : moment.when == When::BuildAtRandom ? kSlowLibraryFolders
                                                               : 0;
      for (int i = 0; i < folders; ++i) {
        const std::string folder = "Forms" + std::to_string(i);
        library.Folder(folder);
        library.File(folder + "/Lease.pdf");
      }
      char program[] = "ending_test";
      char* argv[] = {program, nullptr};
      std::vector<platform::Module> modules = {platform::Application::PlatformModule(1, argv)};
      if (moment.when == When::StartUp)
        modules.push_back({"request", [&request] { Send(request.send); }, {}});
      exitCode = platform::RunModules(
          modules,
          [&] {
            platform::Application& application = *platform::Application::Instance();
            AppearanceLog appearances(observed.appeared);
            application.Initialize();
            application.CreateForm(frmViewerMain);
            frmViewerMain->FProgramDir = library.Path();
            QObject::connect(frmViewerMain, &platform::Form::OnShow, [&] {
              ++observed.showEvents;
              AfterTheBuild(moment, request, observed);
            });
            int found = 0;
            std::optional<LaterRequest> later;
            if (moment.when == When::Build)
              OnDirFound = [&](void*, const std::string&, bool&) {
                if (requestedAt != 0) ++observed.foundAfterRequest;
                if (++found == moment.folder) Send(request.send);
              };
            if (moment.when == When::BuildAtRandom)
              OnDirFound = [&](void*, const std::string&, bool&) {
                if (++found == 1) later.emplace(request);
                std::this_thread::sleep_for(kSlowFolderTime);
              };
            // Nothing takes messages before the loop unless the show event runs.
            if (moment.when == When::StartUp) PostLoopProbe(observed);
            platform::InstallIdleUpdatePass();
            application.Run();
            later.reset();
          },
          platform::ReportFatalError);
      const Clock::time_point requested{Clock::duration(requestedAt)};
      observed.endedSoon = requestedAt != 0 && Clock::now() - requested < kEndBound;
      OnDirFound = nullptr;
      observed.windowOutlivedRun = frmViewerMain != nullptr;
    }
    if (observed.appeared.empty()) observed.appeared = "none";
    std::fprintf(stderr, "%s\n", Summary(observed).c_str());
    std::exit(exitCode);
  }
};

TEST_P(EndingTest, EndsTheRunWithZeroAndNoWindowLeft) {
  const auto& [moment, request] = GetParam();
  Observed expected;
  expected.showEvents = moment.showEvents;
  expected.appeared = moment.appeared;
  expected.endedSoon = true;
  EXPECT_EXIT(RunTheProgram(moment, request), ::testing::ExitedWithCode(0), Summary(expected));
}

INSTANTIATE_TEST_SUITE_P(Moments, EndingTest,
                         ::testing::Combine(::testing::ValuesIn(kMoments),
                                            ::testing::ValuesIn(kRequests)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Each run re-executes this program rather than forking it: Qt keeps threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return RUN_ALL_TESTS();
}
