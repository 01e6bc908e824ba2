// The help panel with its real content: the paragraphs as loaded, which presses report the
// link and what they report, and the pointer over link and text.
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>

#include <memory>
#include <stdexcept>

#include "EventGuard.h"
#include "PanelProbe.h"
#include "ReporterScope.h"
#include "RichTextView.h"

using platform::RichTextView;

namespace {

// The document holds this character wherever an inline picture sits, so block texts read back with
// it in the picture's place.
const QChar kPicture(QChar::ObjectReplacementCharacter);
const QString kLinkLead = "For additional Help  -- Click on ";
// The link run starts with the hand picture, then a space, then its words. Its picture therefore
// sits at offset kLinkLead.size() of the paragraph, which is 33.
const QString kLinkText = QString(kPicture) + " Brevalon Forms";
const QString kStep1 = "1. Select the desired Form ";
constexpr int kLinkParagraph = 2;
// The reported line counts visual lines from the top of the document, starting at zero. In the
// 542-pixel band the title and the empty paragraph take one line each, so 1 + 1 + 0 = 2.
constexpr int kLinkLine = 2;  // title, empty paragraph, then the link's line

// A character position, given as a block number and an offset into that block's text.
struct Spot {
  int paragraph;
  int offset;
};

// Lists each image fragment as "name@offset", with the offset taken from the block's start. Rows
// can then check which picture appears and where, for example the hand at 33 in the link
// paragraph.
QList<QString> PictureNames(const QTextBlock& block) {
  QList<QString> names;
  for (auto it = block.begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat())
      names << it.fragment().charFormat().toImageFormat().name() + "@" +
                   QString::number(it.fragment().position() - block.position());
  return names;
}

}  // namespace

// Needed so that Spot can serve as a QTest data column.
Q_DECLARE_METATYPE(Spot)

class TestRichTextView : public QObject {
  Q_OBJECT

 private:
  // Rebuilt before every test by init, and again by rows that call Reset, so no layout, caret or
  // connection carries over from one test to the next.
  std::unique_ptr<RichTextView> view_;

  // Loads the content and sets the click mode on a fresh view. It fixes the size at 542x112 so
  // wrapping and line numbers are the same on every run. It waits for exposure so that character
  // positions come from a real layout.
  void Reset(bool oneClick) {
    view_ = std::make_unique<RichTextView>();
    view_->setContentResource(":/help/WPRichText1.html");
    view_->setOneClickHyperlink(oneClick);
    view_->resize(542, 112);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }
  // Turns a Spot into a viewport point through CharacterCentre, so presses and moves land on that
  // exact character.
  QPoint At(Spot spot) const { return CharacterCentre(*view_, spot.paragraph, spot.offset); }

 private slots:
  // Every test starts with one-click links; doubleClickReports rebuilds the view for its other
  // mode.
  void init() { Reset(true); }
  void cleanup() { view_.reset(); }

  // Each row gives a block number and its exact text, with kPicture where a picture sits. It also
  // gives the horizontal alignment and the block's pictures in PictureNames form.
  void paragraphsReadBackExactly_data() {
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("pictures");
    const QString books = "qrc:/images/panel-books.svg";
    const QString hand = "qrc:/images/panel-hand.svg";
    QTest::newRow("title") << 0 << kPicture + QString(" Brevalon Forms & Agreemensts Help")
                           << int(Qt::AlignHCenter) << QStringList{books + "@0"};
    QTest::newRow("empty") << 1 << QString() << int(Qt::AlignLeft) << QStringList{};
    QTest::newRow("link") << kLinkParagraph << kLinkLead + kLinkText << int(Qt::AlignLeft)
                          << QStringList{hand + "@" + QString::number(kLinkLead.size())};
    QTest::newRow("heading") << 3 << QString("To view a document") << int(Qt::AlignLeft)
                             << QStringList{};
    QTest::newRow("step 1") << 4 << kStep1 + kPicture << int(Qt::AlignLeft)
                            << QStringList{hand + "@" + QString::number(kStep1.size())};
    QTest::newRow("step 2") << 5 << QString("2. Click Open Form or just double click on link")
                            << int(Qt::AlignLeft) << QStringList{};
  }
  void paragraphsReadBackExactly() {
    QFETCH(int, paragraph);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QStringList, pictures);
    // Checking the block count first makes a wrong number of paragraphs fail plainly, before the
    // per-row checks run.
    QCOMPARE(view_->document()->blockCount(), 6);
    const QTextBlock block = view_->document()->findBlockByNumber(paragraph);
    QCOMPARE(block.text(), text);
    const QTextBlockFormat format = block.blockFormat();
    // The mask keeps only the horizontal bits, since the alignment can also carry vertical flags.
    QCOMPARE(int(format.alignment() & Qt::AlignHorizontal_Mask), alignment);
    // Twips convert at 15 per pixel (1440 per inch against 96 pixels per inch): 285 / 15 = 19 and
    // 735 / 15 = 49.
    QCOMPARE(format.textIndent(), 19.0);   // 285 twips
    QCOMPARE(format.rightMargin(), 49.0);  // 735 twips
    QCOMPARE(format.leftMargin(), 0.0);
    QCOMPARE(format.topMargin(), 0.0);
    QCOMPARE(format.bottomMargin(), 0.0);
    QCOMPARE(PictureNames(block), pictures);
    // Every fragment, text or picture, must have the same size and colour. Bold is expected only
    // on the title's text fragments, never on its picture.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat chars = it.fragment().charFormat();
      QCOMPARE(chars.font().pointSizeF(), 11.0);
      // QFontInfo gives the family actually resolved on this system, not the one requested.
      QCOMPARE(QFontInfo(chars.font()).family(), QString("Liberation Sans"));
      QCOMPARE(chars.foreground().color(), QColor(Qt::black));
      QCOMPARE(chars.font().bold(), paragraph == 0 && !chars.isImageFormat());
    }
  }

  // Joins the text of every anchored fragment in the document. Equality with kLinkText shows that
  // nothing else is anchored, and each anchored fragment must be underlined in blue.
  void linkRunHasTheLinkLookAndNothingElseIsALink() {
    QString linked;
    for (QTextBlock block = view_->document()->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat chars = it.fragment().charFormat();
        if (!chars.isAnchor()) continue;
        linked += it.fragment().text();
        QCOMPARE(chars.underlineStyle(), QTextCharFormat::SingleUnderline);
        QCOMPARE(chars.underlineColor(), QColor(Qt::blue));
      }
    QCOMPARE(linked, kLinkText);
  }

  // Each row gives a spot, a button, the modifiers held, and whether one HyperLinkEvent is
  // expected. Offsets from picture (33) up to picture + kLinkText.size() - 1 lie inside the link
  // run.
  void pressesReportOnlyOnLinkText_data() {
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reports");
    const int picture = kLinkLead.size();
    const int left = Qt::LeftButton;
    const int none = Qt::NoModifier;
    QTest::newRow("hand picture of the link")
        << Spot{kLinkParagraph, picture} << left << none << true;
    QTest::newRow("blank inside the link")
        << Spot{kLinkParagraph, picture + 1} << left << none << true;
    QTest::newRow("first letter of the link")
        << Spot{kLinkParagraph, picture + 2} << left << none << true;
    QTest::newRow("last letter of the link")
        << Spot{kLinkParagraph, int(kLinkLead.size() + kLinkText.size() - 1)} << left << none
        << true;
    QTest::newRow("control held") << Spot{kLinkParagraph, picture + 4} << left
                                  << int(Qt::ControlModifier) << true;
    // picture - 1 is the space just before the link, which is plain text.
    QTest::newRow("blank before the link")
        << Spot{kLinkParagraph, picture - 1} << left << none << false;
    QTest::newRow("words before the link") << Spot{kLinkParagraph, 3} << left << none << false;
    QTest::newRow("books picture") << Spot{0, 0} << left << none << false;
    QTest::newRow("title words") << Spot{0, 5} << left << none << false;
    // Step 1 uses the same hand picture but without an anchor, so pressing it must not report.
    QTest::newRow("hand picture of step 1") << Spot{4, int(kStep1.size())} << left << none << false;
    QTest::newRow("plain text") << Spot{3, 4} << left << none << false;
    // Shift must not report, while the Control row above must.
    QTest::newRow("shift held") << Spot{kLinkParagraph, picture + 4} << left
                                << int(Qt::ShiftModifier) << false;
    QTest::newRow("right press") << Spot{kLinkParagraph, picture + 4} << int(Qt::RightButton)
                                 << none << false;
    QTest::newRow("middle press") << Spot{kLinkParagraph, picture + 4} << int(Qt::MiddleButton)
                                  << none << false;
  }
  void pressesReportOnlyOnLinkText() {
    QFETCH(Spot, spot);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, reports);
    QSignalSpy spy(view_.get(), &RichTextView::HyperLinkEvent);
    // The caret position is taken before the press so the test can show afterwards that the press
    // did not move it.
    const int caret = view_->textCursor().position();
    QTest::mousePress(view_->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                      At(spot));
    QTest::mouseRelease(view_->viewport(), Qt::MouseButton(button),
                        Qt::KeyboardModifiers(modifiers), At(spot));
    // A full press and release must give exactly one report on link rows and none on the others.
    QCOMPARE(spy.count(), reports ? 1 : 0);
    if (!reports) return;
    // The report's arguments, in order: the view itself, the link text, an empty string for this
    // content, and the visual line number.
    const QList<QVariant> report = spy.takeFirst();
    QCOMPARE(report.at(0).value<QObject*>(), view_.get());
    QCOMPARE(report.at(1).toString(), kLinkText);
    QCOMPARE(report.at(2).toString(), QString());
    QCOMPARE(report.at(3).toInt(), kLinkLine);
    // The press ends at the link: the caret stays and nothing is marked.
    QCOMPARE(view_->textCursor().position(), caret);
    QVERIFY(!view_->textCursor().hasSelection());
  }

  // Lines as tall as their font or picture: all six paragraphs show in the 112-pixel band,
  // which has no scroll bars.
  void paragraphsFitTheBand() {
    QCOMPARE(view_->height(), 112);
    const QTextBlock last = view_->document()->lastBlock();
    const QRect lastLine = view_->cursorRect(QTextCursor(last));
    QVERIFY2(lastLine.bottom() < view_->viewport()->height(),
             qPrintable(QStringLiteral("last line ends at %1 of %2")
                            .arg(lastLine.bottom())
                            .arg(view_->viewport()->height())));
  }

  void lineNumberCountsWrappedLines() {
    // Narrow enough that the title wraps: the link's line moves down with it.
    view_->resize(220, 300);
    // Lets the resize be processed so that the layouts re-wrap before their line counts are read.
    QCoreApplication::processEvents();
    const QTextBlock title = view_->document()->firstBlock();
    QVERIFY(title.layout()->lineCount() > 1);
    const QTextBlock link = view_->document()->findBlockByNumber(kLinkParagraph);
    const int offset = kLinkLead.size();
    // Lines of the title, plus one for the empty paragraph, plus the link's line within its own
    // block. For example, a title wrapped onto 2 lines with the link on its block's first line
    // gives 2 + 1 + 0 = 3.
    const int expected =
        title.layout()->lineCount() + 1 + link.layout()->lineForTextPosition(offset).lineNumber();
    QSignalSpy spy(view_.get(), &RichTextView::HyperLinkEvent);
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, At({kLinkParagraph, offset}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(3).toInt(), expected);
  }

  // With one-click links, both the click and the double-click report, giving 2. In double-click
  // mode only the double-click reports, giving 1.
  void doubleClickReports_data() {
    QTest::addColumn<bool>("oneClick");
    QTest::addColumn<int>("reports");
    QTest::newRow("one-click links: both presses") << true << 2;
    QTest::newRow("double-click links: second press only") << false << 1;
  }
  void doubleClickReports() {
    QFETCH(bool, oneClick);
    QFETCH(int, reports);
    Reset(oneClick);
    QSignalSpy spy(view_.get(), &RichTextView::HyperLinkEvent);
    // Three characters into the run puts the click on the link's words, past the picture and the
    // space.
    const QPoint link = At({kLinkParagraph, int(kLinkLead.size()) + 3});
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, link);
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, link);
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, link);
    QCOMPARE(spy.count(), reports);
    QVERIFY(!view_->textCursor().hasSelection());  // no word marked by the double-click
  }

  // Each row gives a spot, the pointer shape expected there, and whether HotLink should be set.
  void pointerOverLinkAndText_data() {
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("hot");
    QTest::newRow("link words") << Spot{kLinkParagraph, int(kLinkLead.size()) + 5}
                                << int(Qt::PointingHandCursor) << true;
    QTest::newRow("link picture") << Spot{kLinkParagraph, int(kLinkLead.size())}
                                  << int(Qt::PointingHandCursor) << true;
    QTest::newRow("plain text") << Spot{3, 2} << int(Qt::IBeamCursor) << false;
    QTest::newRow("books picture") << Spot{0, 0} << int(Qt::IBeamCursor) << false;
  }
  void pointerOverLinkAndText() {
    QFETCH(Spot, spot);
    QFETCH(int, shape);
    QFETCH(bool, hot);
    // Start from the other state, so each row proves a change.
    const Spot away = hot ? Spot{3, 2} : Spot{kLinkParagraph, int(kLinkLead.size()) + 5};
    for (const Spot& s : {away, spot}) {
      // A move with no button held is a hover, sent straight to the viewport so it is handled
      // before the checks.
      QMouseEvent move(QEvent::MouseMove, At(s), view_->viewport()->mapToGlobal(At(s)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(view_->viewport(), &move);
    }
    QCOMPARE(int(view_->viewport()->cursor().shape()), shape);
    // HotLink holds a value only while the pointer is over the link, and that value carries the
    // link's text.
    QCOMPARE(view_->HotLink().has_value(), hot);
    if (hot) QCOMPARE(view_->HotLink()->text, kLinkText);
  }

  void handlerExceptionStopsAtTheEvent() {
    std::exception_ptr reported;
    {
      // The lambda captures reported by reference, so the exception the view passes to the
      // reporter during the click is still readable after the block.
      ReporterScope scope([&](std::exception_ptr e) { reported = e; });
      // The handler throws from inside the signal. The test then expects the exception to reach
      // the reporter with its message, rather than escape the click.
      connect(view_.get(), &RichTextView::HyperLinkEvent, this,
              [] { throw std::runtime_error("handler failed"); });
      QTest::mouseClick(view_->viewport(), Qt::LeftButton, {},
                        At({kLinkParagraph, int(kLinkLead.size())}));
    }
    QVERIFY(reported);
    QCOMPARE(QString(platform::ExceptionMessage(reported)), QString("handler failed"));
  }

  void missingContentIsAnError() {
    RichTextView view;
    // A resource that does not exist must make setContentResource throw std::runtime_error, not
    // leave an empty view.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, view.setContentResource(":/help/none.html"));
  }
};

QTEST_MAIN(TestRichTextView)
#include "tst_RichTextView.moc"
