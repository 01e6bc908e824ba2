// The program: its modules in dependency order, then the start-up sequence.
#include "Application.h"
#include "ErrorReport.h"
#include "IdleUpdatePass.h"
#include "Modules.h"
#include "TerminationSignals.h"
#include "UZembraDokvane.h"

int main(int argc, char** argv) {
  // Before anything else, so that a log-off or shutdown at any moment of the run ends it
  // with 0; should it fail, the platform module reports it.
  platform::TerminationSignals::Catch();
  const std::vector<platform::Module> modules = {
      platform::Application::PlatformModule(
          argc, argv, {"Zembra_Dokvane_Viewer", QStringLiteral(":/images/program-icon.svg")}),
      // The search state is constant-initialized, so it is ready before any module runs.
      {"QelFinddirs", {}, {}},
      {"UZembraDokvane", {}, {}},
      {"Zembra_Dokvane_Viewer", {}, {}},
  };
  return platform::RunModules(
      modules,
      [] {
        platform::Application& application = *platform::Application::Instance();
        application.Initialize();
        application.CreateForm(frmViewerMain);
        platform::InstallIdleUpdatePass();
        application.Run();
      },
      platform::ReportFatalError);
}
