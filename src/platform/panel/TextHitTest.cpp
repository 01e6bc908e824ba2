/*
 * Walks the blocks from the top, counting visual lines, to find the line whose vertical band holds
 * the point, then asks that line for the character under its x.
 */
#include "TextHitTest.h"

#include <QTextBlock>
#include <QTextLayout>
#include <QTextLine>

namespace platform {

namespace {

std::optional<int> CharacterInLine(const QTextLine& line, qreal x) {
  const int end = line.textStart() + line.textLength();
  // CursorOnCharacter picks the character under x, not the nearer gap between two.
  const int position = line.xToCursor(x, QTextLine::CursorOnCharacter);
  // xToCursor gives a position even beside the text; the range and box checks turn points left or
  // right of the characters into misses.
  if (position < line.textStart() || position >= end) return std::nullopt;
  const qreal left = line.cursorToX(position);
  const qreal right = line.cursorToX(position + 1);
  if (x < left || x >= right) return std::nullopt;
  return position;
}

}  // namespace

std::optional<CharacterHit> CharacterAt(const QTextDocument& document, QPointF point) {
  int linesAbove = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout) continue;
    const QPointF local = point - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      if (local.y() < line.y() || local.y() >= line.y() + line.height()) continue;
      const std::optional<int> inBlock = CharacterInLine(line, local.x());
      // The first line whose band holds the point decides: a miss in it is a miss, and later
      // blocks are not tried.
      if (!inBlock) return std::nullopt;
      return CharacterHit{block.position() + *inBlock, linesAbove + i};
    }
    linesAbove += layout->lineCount();
  }
  return std::nullopt;
}

}  // namespace platform
