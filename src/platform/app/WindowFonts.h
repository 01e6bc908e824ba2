// The fonts that stored window descriptions name, made available under those names.
#pragma once

#include <QString>

namespace platform {

// Makes sure a family the descriptions use can be found by its own name: "MS Sans Serif"
// is Wine's metric-compatible face from Debian's fonts-wine, which fontconfig doesn't index.
// Families it doesn't know are left to fontconfig's own matching.
void EnsureFontFamily(const QString& family);

}  // namespace platform
