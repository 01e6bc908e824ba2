// A node's caption as the tree shows it: its bytes read as UTF-8, on one row.
#pragma once

#include <QString>

#include <string>

namespace platform {

// Bytes that are not UTF-8, control characters (a newline, say) and line or paragraph
// separators show as U+FFFD, so every caption keeps to its row and nothing in it is
// invisible. Only the display changes: the node keeps its bytes, which open the file.
QString CaptionText(const std::string& bytes);

}  // namespace platform
