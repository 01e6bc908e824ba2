// The main window: its components come from UZembraDokvane.ui, its handlers are bound
// there by name.
#pragma once

#include <QString>

#include <string>

#include "Form.h"
#include "ui_UZembraDokvane.h"

class TfrmViewerMain : public platform::Form, public Ui::TfrmViewerMain {
  Q_OBJECT

 public:
  explicit TfrmViewerMain(QWidget* parent = nullptr);

  const std::string& ProgramDir() const { return FProgramDir; }

 public slots:
  void FormShow(QObject* Sender);
  void LibListDblClick(QObject* Sender);
  void acOpenUpdate(QObject* Sender);
  void acOpenExecute(QObject* Sender);
  void RzToolButton1Click(QObject* Sender);
  void acInstructionsExecute(QObject* Sender);
  void acInstructionsUpdate(QObject* Sender);
  void WPRichText1HyperLinkEvent(QObject* Sender, QString text, QString stamp, int LineNumber);
  void FormCreate(QObject* Sender);

 private:
  // The library and ending tests point the window at a folder of their own.
  friend class TestLibraryWindow;
  friend class EndingTest;
  std::string FProgramDir;
};

extern TfrmViewerMain* frmViewerMain;
