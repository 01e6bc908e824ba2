#include "UZembraDokvane.h"

#include "ExecutablePath.h"

TfrmViewerMain* frmViewerMain = nullptr;

TfrmViewerMain::TfrmViewerMain(QWidget* parent) : platform::Form(parent) { setupUi(this); }

void TfrmViewerMain::FormShow(QObject*) {}

void TfrmViewerMain::LibListDblClick(QObject*) {}

// Open Form is for document nodes (and the instructions node): picture 1. The normal
// index counts, so a selected folder still reads 2.
void TfrmViewerMain::acOpenUpdate(QObject*) {
  const platform::TreeNode* node = LibList->Selected();
  acOpen->setEnabled(node != nullptr && node->ImageIndex() == 1);
}

void TfrmViewerMain::acOpenExecute(QObject* Sender) { LibListDblClick(Sender); }

// Closing the main window ends the run.
void TfrmViewerMain::RzToolButton1Click(QObject*) { close(); }

// The instructions go to the opener whether or not the file is there; a failed start
// is not reported.
void TfrmViewerMain::acInstructionsExecute(QObject*) {
  AppExe->setFileName(FProgramDir + "Brevalon Forms.pdf");
  AppExe->Launch();
}

// Nothing to decide: the command stays enabled and hidden as stored.
void TfrmViewerMain::acInstructionsUpdate(QObject*) {}

// The panel's one link names the collection; executing runs even the hidden command.
void TfrmViewerMain::WPRichText1HyperLinkEvent(QObject*, QString text, QString, int) {
  if (text.contains(QStringLiteral("Brevalon Forms"), Qt::CaseSensitive)) acInstructions->Execute();
}

// The program folder is where the executable lies, whatever the current folder.
void TfrmViewerMain::FormCreate(QObject*) {
  FProgramDir = platform::ExtractFilePath(platform::ExeName());
}
