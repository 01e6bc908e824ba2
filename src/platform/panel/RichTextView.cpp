/*
 * Shows a resource's HTML read-only, underlines its links, fixes each line's height to its tallest
 * font or picture, and marks the link run under the pointer with an extra selection. A viewport
 * point goes to a document character (CharacterAt), then to its link run (LinkRunAt); a press on a
 * run raises HyperLinkEvent with the run's text, target and visual line. The link look and fitted
 * lines are applied once, right after setHtml.
 */
#include "RichTextView.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

#include <stdexcept>

#include "EventGuard.h"
#include "SvgPicture.h"
#include "TextHitTest.h"

namespace platform {

namespace {

// Link text keeps its own colour and gets a single blue underline.
QTextCharFormat LinkLook() {
  QTextCharFormat look;
  look.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  look.setUnderlineColor(Qt::blue);
  return look;
}

// The hot link's glyphs are outlined in yellow, drawn as an extra selection so the document's own
// formats stay untouched.
QTextCharFormat HotLook() {
  QTextCharFormat hot;
  hot.setTextOutline(QPen(Qt::yellow));
  return hot;
}

}  // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setTabChangesFocus(false);
  // Tracking lets mouseMoveEvent see moves with no button held, which the hot link and pointer
  // shape rely on.
  viewport()->setMouseTracking(true);
  setReadOnly(true);
}

void RichTextView::setContentResource(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("Cannot load the panel's content " + resource.toStdString());
  contentResource_ = resource;
  // The old hot link is dropped before the text is replaced, since its positions point into the
  // old document.
  SetHotLink(std::nullopt);
  // The paragraphs keep their blanks (pre-wrap), so a file's closing newline must not
  // reach the last one.
  setHtml(QString::fromUtf8(file.readAll()).trimmed());
  ApplyLinkLook();
  FitLinesToContent();
}

void RichTextView::setReadOnly(bool readOnly) {
  QTextEdit::setReadOnly(readOnly);
  // The I-beam is set after every change, so the pointer looks the same whether or not the text
  // can be edited.
  viewport()->setCursor(Qt::IBeamCursor);
}

QVariant RichTextView::loadResource(int type, const QUrl& name) {
  // Pictures are SVG in the resources; draw them here rather than rely on an image plugin.
  if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("qrc")) {
    // A qrc URL's path becomes a ':' resource path; a null image falls back to Qt's own loading.
    const QImage image = RenderSvg(QLatin1Char(':') + name.path());
    if (!image.isNull()) return image;
  }
  return QTextEdit::loadResource(type, name);
}

void RichTextView::ApplyLinkLook() {
  QTextCursor cursor(document());
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor()) continue;
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(LinkLook());
    }
  }
  // The format merges went onto the undo stack; clearing it keeps them from being undone.
  document()->clearUndoRedoStacks();
}

void RichTextView::FitLinesToContent() {
  QTextDocument& text = *document();
  text.setDocumentMargin(1);
  QTextCursor cursor(&text);
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    // Starting from the block's own font gives an empty paragraph its font's height.
    QFontMetricsF blockFont(block.charFormat().font());
    qreal ascent = blockFont.ascent();
    qreal descent = blockFont.descent();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      const QFontMetricsF metrics(format.font());
      descent = std::max(descent, metrics.descent());
      // A picture stands on the baseline: its height is its ascent.
      const qreal height =
          format.isImageFormat()
              ? text.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .value<QImage>()
                    .height()
              : metrics.ascent();
      ascent = std::max(ascent, height);
    }
    QTextBlockFormat format = block.blockFormat();
    // Ascent and descent are rounded apart: 12.6 and 3.4 become 13 and 3, a fixed 16-pixel line
    // for every line of the block.
    format.setLineHeight(std::round(ascent) + std::round(descent), QTextBlockFormat::FixedHeight);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
  }
  text.clearUndoRedoStacks();
}

std::optional<RichTextView::PressedLink> RichTextView::LinkAt(QPointF viewportPoint) const {
  // The scroll offsets turn the viewport point into the document coordinates CharacterAt expects.
  const QPointF point =
      viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const std::optional<CharacterHit> hit = CharacterAt(*document(), point);
  if (!hit) return std::nullopt;
  std::optional<LinkRun> run = LinkRunAt(*document(), hit->position);
  if (!run) return std::nullopt;
  return PressedLink{std::move(*run), hit->lineNumber};
}

bool RichTextView::ReportLinkPress(QMouseEvent* event) {
  // A shift-press goes on to QTextEdit, so a selection can be extended over a link.
  if (event->button() != Qt::LeftButton || event->modifiers().testFlag(Qt::ShiftModifier))
    return false;
  const std::optional<PressedLink> link = LinkAt(event->position());
  if (!link) return false;
  event->accept();
  RaiseEvent(
      [&] { emit HyperLinkEvent(this, link->run.text, link->run.target, link->lineNumber); });
  return true;
}

void RichTextView::mousePressEvent(QMouseEvent* event) {
  // The press ends at a reported link: no caret move, no marking.
  if (oneClickHyperlink_ && ReportLinkPress(event)) return;
  QTextEdit::mousePressEvent(event);
}

void RichTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double-click here instead of as a press.
  if (ReportLinkPress(event)) return;
  QTextEdit::mouseDoubleClickEvent(event);
}

void RichTextView::mouseMoveEvent(QMouseEvent* event) {
  // The base handler runs first, so dragging a selection works as usual.
  QTextEdit::mouseMoveEvent(event);
  std::optional<PressedLink> link = LinkAt(event->position());
  viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
  SetHotLink(link ? std::optional<LinkRun>(std::move(link->run)) : std::nullopt);
}

void RichTextView::leaveEvent(QEvent* event) {
  SetHotLink(std::nullopt);
  QTextEdit::leaveEvent(event);
}

void RichTextView::SetHotLink(std::optional<LinkRun> run) {
  // Runs are compared by start and length only; an unchanged run skips rebuilding the extra
  // selections, which every pointer move would otherwise do.
  const bool same = run.has_value() == hotLink_.has_value() &&
                    (!run || (run->start == hotLink_->start && run->length == hotLink_->length));
  if (same) return;
  hotLink_ = std::move(run);
  QList<QTextEdit::ExtraSelection> selections;
  if (hotLink_) {
    QTextEdit::ExtraSelection hot;
    hot.cursor = QTextCursor(document());
    hot.cursor.setPosition(hotLink_->start);
    hot.cursor.setPosition(hotLink_->start + hotLink_->length, QTextCursor::KeepAnchor);
    hot.format = HotLook();
    selections.append(hot);
  }
  setExtraSelections(selections);
}

}  // namespace platform
