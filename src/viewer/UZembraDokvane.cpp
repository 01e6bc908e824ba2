#include "UZembraDokvane.h"

#include "Collation.h"
#include "EndingWatch.h"
#include "ExecutablePath.h"
#include "FileExists.h"
#include "FolderReads.h"
#include "LibraryPaths.h"
#include "MessagePump.h"
#include "QelFinddirs.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kRootCaption = "Zembra Dokvane";
const char* const kInstructionsCaption = "Brevalon Forms";
constexpr int kDocumentImage = 1;
constexpr int kFolderImage = 2;
constexpr int kSelectedFolderImage = 3;

void SetImages(platform::TreeNode* node, int imageIndex, int selectedIndex) {
  node->setImageIndex(imageIndex);
  node->setSelectedIndex(selectedIndex);
}

// The folder reads of one build: the walk and the file list read through them while the
// build runs, and the workers stop when it ends, however it ends, without being waited for.
class BuildReads {
 public:
  explicit BuildReads(platform::FileListBox& files)
      : reads_(files.Listing(), {kLongestWalkedPath, kDeepestWalk}, platform::ReadAheadWorkers()),
        files_(files),
        walkReads_(SearchEnumerator) {
    SearchEnumerator = &reads_;
    files_.setReads(&reads_);
  }
  ~BuildReads() {
    files_.setReads(nullptr);
    SearchEnumerator = walkReads_;
  }
  BuildReads(const BuildReads&) = delete;
  BuildReads& operator=(const BuildReads&) = delete;

 private:
  platform::FolderReads reads_;
  platform::FileListBox& files_;
  platform::DirectoryEnumerator* walkReads_;
};

}  // namespace

TfrmViewerMain* frmViewerMain = nullptr;

TfrmViewerMain::TfrmViewerMain(QWidget* parent) : platform::Form(parent) { setupUi(this); }

// Builds the library tree. A folder the file list can't enter ends the build there with
// EInOutError; the nodes made so far stay, and the window opens with them.
void TfrmViewerMain::FormShow(QObject*) {
  platform::TreeModel& items = LibList->Items();
  // The views hear of the build once, when it ends, however it ends.
  platform::TreeUpdate update(items);
  items.Clear();
  platform::TreeNode* root = items.AddFirst(kRootCaption);
  if (acInstructions->Visible())
    SetImages(items.AddChild(root, kInstructionsCaption), kDocumentImage, kDocumentImage);
  // An empty folder would have the search walk the whole file system from "/".
  if (FProgramDir.empty()) return;

  // A request to end the run stops the build where it is; the window is then never shown.
  const EndingWatch ending;
  BuildReads reads(*FileList);
  std::vector<std::string> FolderList;
  FindSubDirList(FProgramDir, FolderList);
  if (ending.Requested()) return;
  platform::Collation().Sort(FolderList);
  for (const std::string& folder : FolderList) {
    // Waiting messages go through here as during the search, so that a request to end, the
    // session's end among them, is heard between folders too.
    platform::ProcessMessages();
    if (ending.Requested()) return;
    FileList->setDirectory(folder);
    const std::vector<std::string>& names = FileList->Items();
    if (names.empty()) continue;
    platform::TreeNode* folderNode = items.AddChild(root, FolderCaption(FProgramDir, folder));
    SetImages(folderNode, kFolderImage, kSelectedFolderImage);
    items.ReserveChildren(folderNode, static_cast<int>(names.size()));
    for (const std::string& name : names)
      SetImages(items.AddChild(folderNode, DocumentCaption(name)), kDocumentImage, kDocumentImage);
  }
}

// Opens the selected document: each of its files that exists goes to the desktop's
// opener, the ".pdf" first. A missing file or a failed start is passed over quietly.
void TfrmViewerMain::LibListDblClick(QObject*) {
  const platform::TreeNode* node = LibList->Selected();
  if (!node || node->ImageIndex() != kDocumentImage) return;
  for (const std::string& candidate : DocumentCandidates(FProgramDir, *node)) {
    AppExe->setFileName(candidate);
    // The tree lists extensions in any letter case; the candidates carry lower case.
    if (auto file = platform::FindFileIgnoringExtensionCase(AppExe->FileName())) {
      AppExe->setFileName(*file);
      AppExe->Launch();
    }
  }
}

// Open Form is for document nodes (and the instructions node): picture 1. The normal
// index counts, so a selected folder still reads 2.
void TfrmViewerMain::acOpenUpdate(QObject*) {
  const platform::TreeNode* node = LibList->Selected();
  acOpen->setEnabled(node != nullptr && node->ImageIndex() == kDocumentImage);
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

// The program folder is where the executable lies, whatever the current folder. When the
// system can't tell, the folder stays empty and the library is not built.
void TfrmViewerMain::FormCreate(QObject*) {
  const std::string folder = platform::ExtractFilePath(platform::ExeName());
  if (folder.empty()) throw std::runtime_error("Cannot find the program's folder");
  FProgramDir = folder;
}
