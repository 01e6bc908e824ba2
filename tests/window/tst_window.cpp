// The main window as the description makes it: components, settings, bindings, layout,
// and its create and show events.
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <stdexcept>

#include "Action.h"
#include "EventGuard.h"
#include "ExecutablePath.h"
#include "FileListBox.h"
#include "HintTimingStyle.h"
#include "Launcher.h"
#include "QelFinddirs.h"
#include "ReporterScope.h"
#include "RichTextView.h"
#include "ToolButton.h"
#include "Toolbar.h"
#include "TreeView.h"
#include "UZembraDokvane.h"

namespace {

// Created() is the step that raises OnCreate, so most tests take the window from here. Tests that
// must hook OnCreate first build the window themselves instead.
std::unique_ptr<TfrmViewerMain> CreatedWindow() {
  auto window = std::make_unique<TfrmViewerMain>();
  window->Created();
  return window;
}

// Points the executable's path at another link, and back.
struct ExecutableLinkScope {
  // SetExecutableLink returns the link it replaces. That link is kept and put back in the
  // destructor, so later tests resolve the real executable again.
  explicit ExecutableLinkScope(std::string link)
      : previous(platform::SetExecutableLink(std::move(link))) {}
  ~ExecutableLinkScope() { platform::SetExecutableLink(previous); }
  std::string previous;
};

// Clears the search hooks a test assigned.
struct SearchHookScope {
  // The hooks are globals. Tests assign lambdas that capture their own locals by reference, so
  // these are cleared before those locals go out of scope.
  ~SearchHookScope() {
    OnFindStart = nullptr;
    OnFindDone = nullptr;
    OnDirFound = nullptr;
  }
};

}  // namespace

class TestWindow : public QObject {
  Q_OBJECT

 private slots:
  // Creation alone must not show the window. QFontInfo reports the family actually matched, not
  // the one requested, and an 11-pixel font is expected to give a 13-pixel line.
  void windowSettings() {
    auto window = CreatedWindow();
    QCOMPARE(window->objectName(), QString("frmViewerMain"));
    QCOMPARE(window->windowTitle(), QString("Zembra Dokvane Viewer"));
    QCOMPARE(window->size(), QSize(550, 550));
    QCOMPARE(window->minimumSize(), QSize(550, 550));
    QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(QFontInfo(window->font()).family(), QString("MS Sans Serif"));
    QCOMPARE(window->font().pixelSize(), 11);
    QCOMPARE(QFontMetrics(window->font()).height(), 13);
    QVERIFY(!window->isVisible());
  }

  // children() keeps creation order. Unnamed children and Qt's internal "qt_" ones are dropped so
  // only the described components remain.
  void componentsInCreationOrder() {
    auto window = CreatedWindow();
    QStringList names;
    for (const QObject* child : window->children())
      if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
        names << child->objectName();
    QCOMPARE(names, (QStringList{"FileList", "LibList", "RzToolbar1", "WPRichText1", "ImageList1",
                                 "AppExe", "ImageList2", "ActionList1"}));
    names.clear();
    for (const QObject* child : window->findChild<QObject*>("RzToolbar1")->children())
      if (!child->objectName().isEmpty()) names << child->objectName();
    QCOMPARE(names, (QStringList{"RzToolButton1", "RzToolButton2", "RzSpacer1", "RzToolButton3",
                                 "RzSpacer2"}));
    names.clear();
    for (const QObject* child : window->findChild<QObject*>("ActionList1")->children())
      names << child->objectName();
    QCOMPARE(names, (QStringList{"acOpen", "acInstructions"}));
  }

  // The two actions are stored in opposite states: acOpen is disabled but visible, and
  // acInstructions is enabled but hidden.
  void actionsInTheirStoredState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("imageIndex");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("acOpen") << "acOpen"
                            << "Open Form" << 2 << false << true;
    QTest::newRow("acInstructions") << "acInstructions"
                                    << "Instructions" << 1 << true << false;
  }

  void actionsInTheirStoredState() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, imageIndex);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    auto window = CreatedWindow();
    auto* action = window->findChild<platform::Action*>(name);
    QVERIFY(action);
    QCOMPARE(action->Caption(), caption);
    QCOMPARE(action->ImageIndex(), imageIndex);
    QCOMPARE(action->Enabled(), enabled);
    QCOMPARE(action->Visible(), visible);
  }

  void buttonsFollowTheirActions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("Close") << "RzToolButton1"
                           << "Close" << true << false;
    QTest::newRow("Open Form") << "RzToolButton2"
                               << "Open Form" << false << false;
    QTest::newRow("Instructions") << "RzToolButton3"
                                  << "Instructions" << true << true;
  }

  // The window is shown first so isHidden reflects what the actions applied. Each button must
  // match its action's state: RzToolButton2 is disabled like acOpen, and RzToolButton3 is hidden
  // like acInstructions. No button takes keyboard focus.
  void buttonsFollowTheirActions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, hidden);
    auto window = CreatedWindow();
    window->show();
    auto* button = window->findChild<platform::ToolButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->Caption(), caption);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(button->isHidden(), hidden);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  }

  // Each row: control, left, right (exclusive), top, height; at the minimum and a wider width.
  void toolbarArrangement_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::newRow("minimum width") << 550;
    QTest::newRow("widened") << 900;
  }

  // The expected places are the same at 550 and 900 wide, so only the toolbar and the tree follow
  // the window's width. The toolbar is 44 high at the top.
  void toolbarArrangement() {
    QFETCH(int, windowWidth);
    auto window = CreatedWindow();
    window->show();
    window->resize(windowWidth, 600);
    auto* toolbar = window->findChild<platform::Toolbar*>("RzToolbar1");
    QCOMPARE(toolbar->geometry(), QRect(0, 0, windowWidth, 44));
    // Controls are listed left to right. Their edges chain as 4+60=64, 64+8=72, 72+343=415, and
    // 415+60=475. The hidden RzToolButton3 takes no place here.
    const struct {
      const char* name;
      QRect place;
    } expected[] = {
        {"RzToolButton2", QRect(4, 2, 60, 40)},
        {"RzSpacer2", QRect(64, 10, 8, 25)},
        {"RzSpacer1", QRect(72, 10, 343, 25)},
        {"RzToolButton1", QRect(415, 2, 60, 40)},
    };
    for (const auto& control : expected)
      QCOMPARE(window->findChild<QWidget*>(control.name)->geometry(), control.place);
    auto* tree = window->findChild<platform::TreeView*>("LibList");
    // The tree starts under the toolbar and takes the rest of the height: 600-44=556.
    QCOMPARE(tree->geometry(), QRect(0, 44, windowWidth, 600 - 44));
  }

  // The help panel stays hidden after show. Its text comes from the resource, and its "Align"
  // property still reads alTop, which treeFillsTheClientArea uses.
  void helpPanelIsHiddenAndReadOnly() {
    auto window = CreatedWindow();
    window->show();
    auto* panel = window->findChild<platform::RichTextView*>("WPRichText1");
    QVERIFY(panel);
    QVERIFY(panel->isHidden());
    QVERIFY(panel->ReadOnly());
    QVERIFY(panel->OneClickHyperlink());
    QCOMPARE(panel->ContentResource(), QString(":/help/WPRichText1.html"));
    QCOMPARE(panel->property("Align").toString(), QString("alTop"));
  }

  // Without show, the tree must hold only the stored root node, with no children yet.
  void treeHoldsTheStoredNodeAndTheHint() {
    auto window = CreatedWindow();
    auto* tree = window->findChild<platform::TreeView*>("LibList");
    QVERIFY(tree);
    QCOMPARE(tree->Items().Count(), 1);
    const platform::TreeNode* node = tree->Items().Item(0);
    QCOMPARE(node->Text(), std::string("Zembra Dokvane"));
    QCOMPARE(node->ImageIndex(), 0);
    QCOMPARE(node->SelectedIndex(), 0);
    QCOMPARE(node->Count(), 0);
    QVERIFY(tree->ReadOnly());
    QVERIFY(tree->AutoExpand());
    QCOMPARE(tree->Indent(), 19);
    QCOMPARE(tree->Images(), QString("ImageList1"));
    QCOMPARE(tree->toolTip(), QString("To View Desired Form -- Double Click on Form"));
    QCOMPARE(tree->toolTipDuration(), 2500);
    // Only the tree carries a hint; every other widget's tool tip must stay empty.
    for (const QWidget* other : window->findChildren<QWidget*>())
      if (other != tree) QVERIFY2(other->toolTip().isEmpty(), qPrintable(other->objectName()));
  }

  // The viewport takes the pointer, so the hint must come through from there.
  void hintShowsOverTheTreeNodesAndBlankArea() {
    auto window = CreatedWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* tree = window->findChild<platform::TreeView*>("LibList");
    // One point lies over the root node and one over blank space. QTRY_VERIFY waits because the
    // tip appears after event handling. hideText between points keeps the first tip from
    // satisfying the second check.
    for (const QPoint& at : {QPoint(40, 8), QPoint(200, 200)}) {
      QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
      QApplication::sendEvent(tree->viewport(), &help);
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), QString("To View Desired Form -- Double Click on Form"));
      QToolTip::hideText();
    }
  }

  // The file list and the launcher exist but are never seen. The launcher's verb is "Open", and
  // its timeout is -1.
  void hiddenFileListAndLauncher() {
    auto window = CreatedWindow();
    window->show();
    auto* files = window->findChild<platform::FileListBox*>("FileList");
    QVERIFY(files);
    QVERIFY(files->isHidden());
    QCOMPARE(files->Mask(), QString("*.pdf;*.xls"));
    auto* launcher = window->findChild<platform::Launcher*>("AppExe");
    QVERIFY(launcher);
    QCOMPARE(launcher->Action(), QString("Open"));
    QCOMPARE(launcher->Timeout(), -1);
  }

  // Hidden controls take no space: the tree fills all below the visible top controls.
  void treeFillsTheClientArea() {
    auto window = CreatedWindow();
    window->show();
    window->resize(700, 640);
    auto* tree = window->findChild<platform::TreeView*>("LibList");
    // top ends one below the lowest visible alTop child. For example, a toolbar covering rows 0 to
    // 43 gives 44. The hidden help panel is skipped because isVisible is false.
    int top = 0;
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisible() && child->property("Align").toString() == "alTop")
        top = std::max(top, child->geometry().bottom() + 1);
    QCOMPARE(tree->geometry(), QRect(0, top, 700, 640 - top));
  }

  // The window must be active before focus settles, so the focus check retries. A Tab press must
  // then leave focus on the tree.
  void tabLeavesFocusOnTheTree() {
    auto window = CreatedWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* tree = window->findChild<platform::TreeView*>("LibList");
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tree);
  }

  void imageLists_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("tree pictures") << "ImageList1";
    QTest::newRow("toolbar pictures") << "ImageList2";
  }

  // Each list holds four 16x16 pictures named after the list, for example
  // ":/images/ImageList2_0.svg" through ":/images/ImageList2_3.svg".
  void imageLists() {
    QFETCH(QString, name);
    auto window = CreatedWindow();
    auto* list = window->findChild<platform::ImageList*>(name);
    QVERIFY(list);
    QStringList expected;
    for (int i = 0; i < 4; ++i) expected << QString(":/images/%1_%2.svg").arg(name).arg(i);
    QCOMPARE(list->Pictures(), expected);
    QCOMPARE(QSize(list->Width(), list->Height()), QSize(16, 16));
  }

  // Each handler is bound by name in the description; a rename would fail only at run time.
  void bindings_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QByteArray>("slot");
    QTest::newRow("OnCreate") << "frmViewerMain" << QByteArray(SIGNAL(OnCreate(QObject*)))
                              << QByteArray(SLOT(FormCreate(QObject*)));
    QTest::newRow("OnShow") << "frmViewerMain" << QByteArray(SIGNAL(OnShow(QObject*)))
                            << QByteArray(SLOT(FormShow(QObject*)));
    QTest::newRow("LibList.OnDblClick") << "LibList" << QByteArray(SIGNAL(OnDblClick(QObject*)))
                                        << QByteArray(SLOT(LibListDblClick(QObject*)));
    QTest::newRow("acOpen.OnUpdate") << "acOpen" << QByteArray(SIGNAL(OnUpdate(QObject*)))
                                     << QByteArray(SLOT(acOpenUpdate(QObject*)));
    QTest::newRow("acOpen.OnExecute") << "acOpen" << QByteArray(SIGNAL(OnExecute(QObject*)))
                                      << QByteArray(SLOT(acOpenExecute(QObject*)));
    QTest::newRow("RzToolButton1.OnClick")
        << "RzToolButton1" << QByteArray(SIGNAL(OnClick(QObject*)))
        << QByteArray(SLOT(RzToolButton1Click(QObject*)));
    QTest::newRow("acInstructions.OnExecute")
        << "acInstructions" << QByteArray(SIGNAL(OnExecute(QObject*)))
        << QByteArray(SLOT(acInstructionsExecute(QObject*)));
    QTest::newRow("acInstructions.OnUpdate")
        << "acInstructions" << QByteArray(SIGNAL(OnUpdate(QObject*)))
        << QByteArray(SLOT(acInstructionsUpdate(QObject*)));
    QTest::newRow("HyperLinkEvent")
        << "WPRichText1" << QByteArray(SIGNAL(HyperLinkEvent(QObject*, QString, QString, int)))
        << QByteArray(SLOT(WPRichText1HyperLinkEvent(QObject*, QString, QString, int)));
  }

  void bindings() {
    QFETCH(QString, sender);
    QFETCH(QByteArray, signal);
    QFETCH(QByteArray, slot);
    auto window = CreatedWindow();
    // The window is not among its own children, so findChild would miss it. A sender matching the
    // window's object name is taken as the window itself.
    QObject* source =
        sender == window->objectName() ? window.get() : window->findChild<QObject*>(sender);
    QVERIFY(source);
    // disconnect succeeds only for a connection that exists.
    QVERIFY(QObject::disconnect(source, signal.constData(), window.get(), slot.constData()));
  }

  // Creation happens while the current folder is a temporary one, so ProgramDir must come from the
  // executable's path. The folder is restored before the comparison so a failing check cannot
  // leave the process elsewhere. The expected value ends with "/".
  void programFolderIsTheExecutablesWhateverTheCurrentFolder() {
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    auto window = CreatedWindow();
    QDir::setCurrent(previous);
    QCOMPARE(QString::fromStdString(window->ProgramDir()),
             QCoreApplication::applicationDirPath() + "/");
  }

  // OnShow must fire once, before the window becomes visible. Minimizing and restoring, or hiding
  // and showing again, must not raise it again.
  void showEventRunsOnceBeforeTheWindowIsVisible() {
    auto window = CreatedWindow();
    QList<bool> visibleAtShowEvent;
    connect(window.get(), &platform::Form::OnShow, this,
            [&] { visibleAtShowEvent << window->isVisible(); });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->showMinimized();
    window->showNormal();
    window->hide();
    window->show();
    QCOMPARE(visibleAtShowEvent, QList<bool>{false});
  }

  // The earlier move() is overridden on first show: the 550x550 window is centred on the primary
  // screen. On a 1920x1080 screen that gives (685, 265).
  void firstShowCentresOnThePrimaryScreen() {
    auto window = CreatedWindow();
    window->move(2, 107);
    window->show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window->pos(), QPoint(screen.x() + (screen.width() - 550) / 2,
                                   screen.y() + (screen.height() - 550) / 2));
  }

  // The reporter is installed for this test only. A throw from OnShow is reported while the window
  // is still invisible, and showing then goes on.
  void showEventErrorIsReportedBeforeTheWindowOpens() {
    auto window = CreatedWindow();
    QStringList reports;
    QList<bool> visibleAtReport;
    ReporterScope scope([&](std::exception_ptr error) {
      reports << platform::ExceptionMessage(error);
      visibleAtReport << window->isVisible();
    });
    connect(window.get(), &platform::Form::OnShow, this,
            [] { throw std::runtime_error("File not found"); });
    window->show();
    QCOMPARE(reports, QStringList{"File not found"});
    QCOMPARE(visibleAtReport, QList<bool>{false});
    QVERIFY(window->isVisible());
  }

  // The click lands on the button's centre and must hide the window at once.
  void closeButtonClosesTheWindow() {
    auto window = CreatedWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* close = window->findChild<platform::ToolButton*>("RzToolButton1");
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(!window->isVisible());
  }

  // The window is built by hand so the throwing handler is connected before Created() raises
  // OnCreate. The error is reported, and the window can still be shown.
  void createEventErrorIsReportedAndCreationGoesOn() {
    auto window = std::make_unique<TfrmViewerMain>();
    QStringList reports;
    ReporterScope scope(
        [&](std::exception_ptr error) { reports << platform::ExceptionMessage(error); });
    connect(window.get(), &platform::Form::OnCreate, this,
            [] { throw std::runtime_error("Out of memory"); });
    window->Created();
    QCOMPARE(reports, QStringList{"Out of memory"});
    window->show();
    QVERIFY(window->isVisible());
  }

  // Without the executable's path there is no program folder: that is reported, and the
  // window opens with the root node alone, without a search (which would start at "/").
  void missingProgramFolderIsReportedAndNothingIsWalked() {
    QTemporaryDir dir;
    // The link names a file that does not exist in an empty temporary folder, so the executable's
    // path cannot be resolved.
    const ExecutableLinkScope link(dir.filePath("missing").toStdString());
    QStringList reports;
    ReporterScope scope(
        [&](std::exception_ptr error) { reports << platform::ExceptionMessage(error); });
    int searches = 0;
    const SearchHookScope hooks;
    // OnFindStart counts searches. OnDirFound aborts any search that does start, so a failing run
    // does not walk the file system.
    OnFindStart = [&](void*) { ++searches; };
    OnDirFound = [](void*, const std::string&, bool& abort) { abort = true; };

    auto window = CreatedWindow();
    window->show();

    // Exactly one report, an empty ProgramDir and no search are expected. The tree keeps only its
    // root node, with no children.
    QCOMPARE(reports, QStringList{"Cannot find the program's folder"});
    QCOMPARE(window->ProgramDir(), std::string());
    QCOMPARE(searches, 0);
    QVERIFY(window->isVisible());
    const platform::TreeModel& items = window->LibList->Items();
    QCOMPARE(items.Count(), 1);
    QCOMPARE(items.Item(0)->Text(), std::string("Zembra Dokvane"));
    QCOMPARE(items.Item(0)->Count(), 0);
  }

  // Only the tool tip wake-up delay is checked: 500 ms.
  void hintTiming() {
    platform::HintTimingStyle style;
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, nullptr, nullptr), 500);
  }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
