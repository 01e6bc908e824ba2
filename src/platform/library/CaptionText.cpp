/*
 * Decodes caption bytes as UTF-8, then swaps each control character and each line or paragraph
 * separator for U+FFFD, one UTF-16 unit at a time.
 */
#include "CaptionText.h"

namespace platform {

namespace {

bool ShowsAsText(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return false;
    default: return true;
  }
}

}  // namespace

QString CaptionText(const std::string& bytes) {
  QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  for (QChar& c : text)
    if (!ShowsAsText(c)) c = QChar::ReplacementCharacter;
  return text;
}

}  // namespace platform
