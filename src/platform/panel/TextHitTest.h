// Finds the character drawn under a point of a laid-out document, and the visual line
// that holds it, so a press can be tied to exactly one character or to none.
#pragma once

#include <QPointF>
#include <QTextDocument>

#include <optional>

namespace platform {

struct CharacterHit {
  int position;    // document position of the character under the point
  int lineNumber;  // zero-based visual line, counted from the top of the text
};

// The character whose box holds point (document coordinates); none over margins,
// indents, the space right of a line's text or below the last line.
std::optional<CharacterHit> CharacterAt(const QTextDocument& document, QPointF point);

}  // namespace platform
