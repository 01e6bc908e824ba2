// Where a window of a given size goes to be centred in an area.
#pragma once

#include <QRect>

namespace platform {

// The rectangle of size centred in area: each offset (area - size) / 2, rounded toward
// zero and at least 0.
QRect CentredRect(const QRect& area, const QSize& size);

}  // namespace platform
