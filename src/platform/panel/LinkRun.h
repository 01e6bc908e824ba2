// The link run around a character: the stretch of adjacent link characters within its
// paragraph, as the help panel reports it when a link is pressed.
#pragma once

#include <QString>
#include <QTextDocument>

#include <optional>

namespace platform {

struct LinkRun {
  int start;       // document position of the run's first character
  int length;      // characters in the run; a picture counts as one (U+FFFC)
  QString text;    // the run's visible text
  QString target;  // where the link points; empty when it names no target
};

// The run that holds the character at position, or none when that character is no link.
std::optional<LinkRun> LinkRunAt(const QTextDocument& document, int position);

}  // namespace platform
