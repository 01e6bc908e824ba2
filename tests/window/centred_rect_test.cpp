// Centring a window in an area: halves rounded toward zero, never left of or above it.
#include <gtest/gtest.h>

#include <ostream>

#include "CentredRect.h"

// Lets GoogleTest print a mismatched rect as x,y wxh.
void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

struct Case {
  const char* name;
  QRect area;
  QSize size;
  QPoint topLeft;
};

// Worked: (1280-550)/2 = 365 and (1024-550)/2 = 237, and odd room rounds to the same. Elsewhere:
// 1280 + 738/2 = 1649 and 100 + 663/2 = 431. A size larger than the area is pinned to the area's
// top-left.
TEST(CentredRect, PlacesTheSizeInTheMiddle) {
  const Case cases[] = {
      {"screen", {0, 0, 1280, 1024}, {550, 550}, {365, 237}},
      {"odd room rounds down", {0, 0, 1281, 1025}, {550, 550}, {365, 237}},
      {"area elsewhere", {1280, 100, 1024, 768}, {286, 105}, {1280 + 369, 100 + 331}},
      {"wider than the area", {0, 0, 500, 400}, {550, 550}, {0, 0}},
      {"wider than an area elsewhere", {-600, 50, 500, 400}, {550, 550}, {-600, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SCOPED_TRACE names the failing case.
    EXPECT_EQ(platform::CentredRect(c.area, c.size), QRect(c.topLeft, c.size));
  }
}

}  // namespace
