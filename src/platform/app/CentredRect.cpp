/*
 * Centres a size in an area: an area 100 wide and a size 60 wide give offset 20; a size 120 wide
 * gives 0, not -10.
 */
#include "CentredRect.h"

#include <algorithm>

namespace platform {

QRect CentredRect(const QRect& area, const QSize& size) {
  return QRect(area.x() + std::max(0, (area.width() - size.width()) / 2),
               area.y() + std::max(0, (area.height() - size.height()) / 2), size.width(),
               size.height());
}

}  // namespace platform
