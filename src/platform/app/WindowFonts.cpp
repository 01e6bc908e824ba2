#include "WindowFonts.h"

#include <QFontDatabase>

namespace platform {

namespace {

struct KnownFace {
  const char* family;
  const char* file;
};

constexpr KnownFace kKnownFaces[] = {
    {"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf"},
};

}  // namespace

void EnsureFontFamily(const QString& family) {
  for (const KnownFace& face : kKnownFaces) {
    if (family != QLatin1String(face.family)) continue;
    // Once per run is enough: a second registration would list the family twice.
    static const bool kRegistered =
        QFontDatabase::addApplicationFont(QString::fromLatin1(face.file)) >= 0;
    (void)kRegistered;
  }
}

}  // namespace platform
