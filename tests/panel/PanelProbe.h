// Finds where a character of the help panel is drawn, so tests press on it as a user would.
#pragma once

#include <QPoint>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "RichTextView.h"

// Centre of the character at offset within paragraph, in the panel's viewport coordinates.
inline QPoint CharacterCentre(const platform::RichTextView& view, int paragraph, int offset) {
  const QTextBlock block = view.document()->findBlockByNumber(paragraph);
  const QTextLayout* layout = block.layout();
  const QTextLine line = layout->lineForTextPosition(offset);
  if (!line.isValid()) return QPoint(-1, -1);  // off the text: no character there
  const qreal x = (line.cursorToX(offset) + line.cursorToX(offset + 1)) / 2;
  const QPointF inDocument = layout->position() + QPointF(x, line.y() + line.height() / 2);
  return (inDocument -
          QPointF(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()))
      .toPoint();
}
