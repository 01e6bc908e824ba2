// The application object: owns the windows, runs the message loop, ends the run.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "Form.h"
#include "Modules.h"

class QApplication;

namespace platform {

class TerminationSignals;

// What the program tells the platform about itself: the name it goes by when it is started
// without one, and the resource path of the icon its windows show.
struct ProgramIdentity {
  std::string fallbackName;
  QString iconPath;
};

class Application : public QObject {
  Q_OBJECT

 public:
  // The platform's module: its initialization makes the application object on top of
  // QApplication; its finalization destroys the windows and then the application.
  static Module PlatformModule(int argc, char** argv, ProgramIdentity program = {});
  static Application* Instance();

  ~Application() override;

  // The platform's deferred initialization; nothing is deferred on this platform.
  void Initialize();

  // Constructs the form from its description, stores it in variable, fires its create
  // event and, if it is the first, makes it the main window. The variable is cleared when
  // the form is destroyed.
  template <class T>
  void CreateForm(T*& variable) {
    auto form = std::make_unique<T>();
    variable = form.get();
    QObject::connect(form.get(), &QObject::destroyed, [&variable] { variable = nullptr; });
    AdoptForm(std::move(form));
  }

  // Shows the main window and runs the message loop until the run is terminated; returns
  // at once, without showing the window, when it already is.
  void Run();
  // Asks the message loop to end at its next turn; the run is terminated from then on.
  void Terminate();
  // Whether the run is ending: Terminate was called, a termination signal came (one not
  // yet reported counts too) or the session ended. Once set it stays set. Cheap enough to
  // ask at every turn of a long loop.
  bool Terminated();

  Form* MainForm() const { return mainForm_; }
  // The executable's name by the title rule: the error report's caption.
  QString Title() const { return title_; }

 signals:
  // The run has begun to end, whichever way; raised once, by the first Terminate.
  void Terminating();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit Application(const QString& iconPath);
  void AdoptForm(std::unique_ptr<Form> form);

  QString title_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
  TerminationSignals* terminationSignals_ = nullptr;
  bool terminated_ = false;
};

}  // namespace platform
