#include "UZembraDokvane.h"

#include "ExecutablePath.h"

TfrmViewerMain* frmViewerMain = nullptr;

TfrmViewerMain::TfrmViewerMain(QWidget* parent) : platform::Form(parent) { setupUi(this); }

void TfrmViewerMain::FormShow(QObject*) {}

void TfrmViewerMain::LibListDblClick(QObject*) {}

void TfrmViewerMain::acOpenUpdate(QObject*) {}

void TfrmViewerMain::acOpenExecute(QObject*) {}

// Closing the main window ends the run.
void TfrmViewerMain::RzToolButton1Click(QObject*) { close(); }

void TfrmViewerMain::acInstructionsExecute(QObject*) {}

void TfrmViewerMain::acInstructionsUpdate(QObject*) {}

void TfrmViewerMain::WPRichText1HyperLinkEvent(QObject*, QString, QString, int) {}

// The program folder is where the executable lies, whatever the current folder.
void TfrmViewerMain::FormCreate(QObject*) {
  FProgramDir = platform::ExtractFilePath(platform::ExeName());
}
