// The instructions feature in the real window, switched on by the test: the command, its
// empty update, the link handler's test of the link text, presses on the help panel, and
// the path each way of asking launches.
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <optional>

#include "IdleUpdatePass.h"
#include "PanelProbe.h"
#include "RecordingOpener.h"
#include "TreePointer.h"
#include "ViewerFixture.h"

namespace {

// The object replacement character marks where the link's picture sits in the panel text.
const QChar kPicture(QChar::ObjectReplacementCharacter);
const QString kLinkText = QString(kPicture) + " Brevalon Forms";
// The character offset of the link's picture equals the length of this lead.
const QString kLinkLead = "For additional Help  -- Click on ";
const QString kStep1 = "1. Select the desired Form ";
// Paragraphs count from 0, so the link is the panel's third block.
constexpr int kLinkParagraph = 2;

// A character position in the help panel, given as a block number and an offset within that block.
struct Spot {
  int paragraph;
  int offset;
};

// The four ways a user can ask for the instructions file.
enum class Asker { Button, Link, NodeDoubleClick, OpenFormOnNode };

// The same path that acInstructionsExecute hands to the opener.
std::string InstructionsPath(const TfrmViewerMain& window) {
  return window.ProgramDir() + "Brevalon Forms.pdf";
}

}  // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Asker)

class InstructionsTest : public QObject {
  Q_OBJECT

  RecordingOpener opener_;

  QPoint On(TfrmViewerMain& window, Spot spot) {
    return CharacterCentre(*window.WPRichText1, spot.paragraph, spot.offset);
  }

 private slots:
  // The idle pass skips the command because its button is hidden. A direct Update still fires
  // OnUpdate each time and returns true, because the empty handler leaves the stored enabled state
  // alone.
  void updateLeavesTheCommandAsStored() {
    auto window = ShownWindow();
    QSignalSpy updates(window->acInstructions, &platform::Action::OnUpdate);
    platform::RunIdleUpdatePass();
    QCOMPARE(updates.count(), 0);  // its one button is hidden
    for (int i = 0; i < 3; ++i) QVERIFY(window->acInstructions->Update());
    QCOMPARE(updates.count(), 3);
    QVERIFY(window->acInstructions->Enabled());
    QVERIFY(!window->acInstructions->Visible());
    QVERIFY(window->RzToolButton3->isHidden());
  }

  void linkText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runs");
    // The handler checks for the exact, case-sensitive phrase anywhere in the link text; nothing
    // else counts.
    QTest::newRow("the panel's own link") << kLinkText << true;
    QTest::newRow("phrase among other words") << "See Brevalon Forms for help" << true;
    QTest::newRow("phrase inside other words") << "xBrevalon Formsy" << true;
    QTest::newRow("lower case") << "brevalon forms" << false;
    QTest::newRow("upper case") << "BREVALON FORMS" << false;
    QTest::newRow("two blanks") << "Brevalon  Forms" << false;
    QTest::newRow("first word alone") << "Brevalon" << false;
    QTest::newRow("empty") << QString() << false;
  }

  // The hidden command runs when the link asks: only its enabled state counts.
  void linkText() {
    QFETCH(QString, text);
    QFETCH(bool, runs);
    auto window = ShownWindow();
    QSignalSpy executes(window->acInstructions, &platform::Action::OnExecute);
    // The handler is called directly, with no click. On a new window AppExe's file name stays
    // empty unless the command runs.
    window->WPRichText1HyperLinkEvent(window->WPRichText1, text, QString(), 2);
    QCOMPARE(executes.count(), runs ? 1 : 0);
    // Only a run sets the file name, and with the file absent the launch fails silently.
    QCOMPARE(window->AppExe->FileName(), runs ? InstructionsPath(*window) : std::string());
  }

  void panelPresses_data() {
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("runs");
    // Example: picture is the link's picture, picture + 1 the blank after it, and picture + 5 the
    // "v" of "Brevalon".
    const int picture = kLinkLead.size();
    const int left = Qt::LeftButton;
    const int none = Qt::NoModifier;
    QTest::newRow("hand picture of the link")
        << Spot{kLinkParagraph, picture} << left << none << false << 1;
    QTest::newRow("word of the link")
        << Spot{kLinkParagraph, picture + 5} << left << none << false << 1;
    QTest::newRow("books picture") << Spot{0, 0} << left << none << false << 0;
    // Step 1 also carries a hand picture, but it is not a link, so pressing it runs nothing.
    QTest::newRow("hand picture of step 1")
        << Spot{4, int(kStep1.size())} << left << none << false << 0;
    QTest::newRow("blank before the link")
        << Spot{kLinkParagraph, picture - 1} << left << none << false << 0;
    QTest::newRow("plain text") << Spot{5, 10} << left << none << false << 0;
    QTest::newRow("shift held") << Spot{kLinkParagraph, picture + 5} << left
                                << int(Qt::ShiftModifier) << false << 0;
    QTest::newRow("right press") << Spot{kLinkParagraph, picture + 5} << int(Qt::RightButton)
                                 << none << false << 0;
    // This row expects two runs from the click plus the double-click sequence.
    QTest::newRow("double-click") << Spot{kLinkParagraph, picture + 5} << left << none << true << 2;
  }

  void panelPresses() {
    QFETCH(Spot, spot);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, doubleClick);
    QFETCH(int, runs);
    auto window = ShownWindow();
    ShowHelpPanel(*window);
    QSignalSpy executes(window->acInstructions, &platform::Action::OnExecute);
    QWidget* text = window->WPRichText1->viewport();
    const QPoint at = On(*window, spot);
    const auto mouse = Qt::MouseButton(button);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    QTest::mouseClick(text, mouse, keys, at);
    if (doubleClick) {
      QTest::mouseDClick(text, mouse, keys, at);
      QTest::mouseRelease(text, mouse, keys, at);
    }
    QCOMPARE(executes.count(), runs);
  }

  void launchesTheInstructions_data() {
    QTest::addColumn<Asker>("asker");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("launches");
    QTest::newRow("button, no file") << Asker::Button << false << true;
    QTest::newRow("link, command hidden, no file") << Asker::Link << false << true;
    QTest::newRow("node, file present") << Asker::NodeDoubleClick << true << true;
    QTest::newRow("node, no file") << Asker::NodeDoubleClick << false << false;
    QTest::newRow("Open Form on the node, file present") << Asker::OpenFormOnNode << true << true;
  }

  void launchesTheInstructions() {
    QFETCH(Asker, asker);
    QFETCH(bool, fileExists);
    QFETCH(bool, launches);
    auto window = ShownWindow();
    // The link case leaves the command hidden, which shows that a hidden command still launches.
    if (asker != Asker::Link) window->acInstructions->setVisible(true);
    const Library library = FillLibrary(*window);
    std::optional<ProgramFolderFile> file;
    if (fileExists) file.emplace(*window, "Brevalon Forms.pdf");
    // This confirms the file state the row expects before anyone asks.
    QVERIFY(QFile::exists(QString::fromStdString(InstructionsPath(*window))) == fileExists);

    switch (asker) {
      case Asker::Button: QTest::mouseClick(window->RzToolButton3, Qt::LeftButton); break;
      case Asker::Link:
        ShowHelpPanel(*window);
        QTest::mouseClick(window->WPRichText1->viewport(), Qt::LeftButton, {},
                          On(*window, {kLinkParagraph, int(kLinkLead.size()) + 5}));
        break;
      case Asker::NodeDoubleClick:
        DoubleClick(window->LibList->viewport(), Qt::LeftButton,
                    NodeCentre(*window, library.instructions));
        break;
      case Asker::OpenFormOnNode:
        // The click selects the node, and the idle pass lets acOpenUpdate enable Open Form for its
        // image 1. Without the pass the button would still hold its earlier state.
        QTest::mouseClick(window->LibList->viewport(), Qt::LeftButton, {},
                          NodeCentre(*window, library.instructions));
        platform::RunIdleUpdatePass();
        QTest::mouseClick(window->RzToolButton2, Qt::LeftButton);
        break;
    }

    // A process id of 0 means no start was made. A double-click on the node passes over a missing
    // file, but the button and the link launch without checking for it.
    const pid_t child = window->AppExe->ProcessId();
    QCOMPARE(child != 0, launches);
    // The recorded arguments are the single path followed by its NUL.
    if (launches)
      QCOMPARE(opener_.ArgumentsOf(child),
               QByteArray::fromStdString(InstructionsPath(*window)) + '\0');
  }

  // Switched on, the feature takes its stored places: the button between the spacers, the
  // panel a band under the toolbar, the tree below it.
  void switchedOnLayout() {
    auto window = ShownWindow();
    window->acInstructions->setVisible(true);
    ShowHelpPanel(*window);
    const int width = window->width();
    // "Instructions" may need a few pixels over the button width, depending on the font.
    const int instructions = window->RzToolButton3->width();
    QVERIFY(instructions >= 60);
    // The first spacer starts where the Instructions button ends. Example: a button 64 wide gives
    // gap 136, which puts the close button at 136 + 343 = 479.
    const int gap = 72 + instructions;
    const struct {
      QWidget* control;
      QRect place;
    } expected[] = {
        {window->RzToolButton2, QRect(4, 2, 60, 40)},
        {window->RzSpacer2, QRect(64, 10, 8, 25)},
        {window->RzToolButton3, QRect(72, 2, instructions, 40)},
        {window->RzSpacer1, QRect(gap, 10, 343, 25)},
        {window->RzToolButton1, QRect(gap + 343, 2, 60, 40)},
        {window->WPRichText1, QRect(0, 44, width, 112)},
        {window->LibList, QRect(0, 156, width, window->height() - 156)},
    };
    for (const auto& row : expected) QCOMPARE(row.control->geometry(), row.place);
    QVERIFY(!window->RzToolButton3->isHidden());
    QCOMPARE(window->RzToolButton3->Images(), QString("ImageList1"));
  }

  void helpPanelLook() {
    auto window = ShownWindow();
    ShowHelpPanel(*window);
    platform::RichTextView* panel = window->WPRichText1;
    QVERIFY(panel->frameWidth() > 0);
    QCOMPARE(panel->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(panel->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(panel->isReadOnly());
    // Six blocks: the link sits in block 2, and the last block holds step 2.
    QCOMPARE(panel->document()->blockCount(), 6);
    QCOMPARE(panel->document()->findBlockByNumber(kLinkParagraph).text(), kLinkLead + kLinkText);
    QCOMPARE(panel->document()->lastBlock().text(),
             QString("2. Click Open Form or just double click on link"));
  }
};

QTEST_MAIN(InstructionsTest)
#include "tst_instructions.moc"
