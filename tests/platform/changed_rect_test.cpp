// Which rectangle changed: the bounding rectangle of exactly the pixels that differ, found
// in rows of any width (the differing words and the bytes left over at a row's end), and
// rectangles merged into the one that holds them.
#include "platform/host/changed_rect.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace korvelin {
namespace {

std::array<int, 4> as_array(PixelRect r) { return {r.x, r.y, r.w, r.h}; }

TEST(ChangedRect, HoldsExactlyThePixelsThatDiffer) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;  // x, y
    PixelRect want;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"the first pixel", {{0, 0}}, {0, 0, 1, 1}},
      {"the last pixel", {{20, 4}}, {20, 4, 1, 1}},
      {"the ends of a word", {{7, 2}, {8, 2}}, {7, 2, 2, 1}},
      {"a pixel past the last whole word", {{16, 1}}, {16, 1, 1, 1}},
      {"both ends of a row", {{0, 3}, {20, 3}}, {0, 3, 21, 1}},
      {"a diagonal", {{2, 0}, {9, 2}, {17, 4}}, {2, 0, 16, 5}},
      {"narrow below, wide above", {{1, 1}, {19, 1}, {10, 3}}, {1, 1, 19, 3}},
      {"narrow above, wide below", {{10, 0}, {1, 2}, {19, 4}}, {1, 0, 19, 5}},
  };
  constexpr int kW = 21, kH = 5;  // a width that is no multiple of eight
  const std::vector<std::uint8_t> before(kW * kH, 7);
  for (const Case& c : cases) {
    std::vector<std::uint8_t> now = before;
    for (auto [x, y] : c.changed) now[static_cast<std::size_t>(y * kW + x)] = 9;
    EXPECT_EQ(as_array(changed_rect(now, before, kW)), as_array(c.want)) << c.name;
    EXPECT_EQ(changed_rect(now, before, kW).empty(), c.changed.empty()) << c.name;
  }
}

TEST(ChangedRect, FindsAChangeAnywhereOnTheScreen) {
  constexpr int kW = 640, kH = 480;
  const std::vector<std::uint8_t> before(kW * kH, 0);
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}, {631, 17}, {632, 17}}) {
    std::vector<std::uint8_t> now = before;
    now[static_cast<std::size_t>(y * kW + x)] = 1;
    EXPECT_EQ(as_array(changed_rect(now, before, kW)), (std::array{x, y, 1, 1})) << x << "," << y;
  }
}

TEST(ChangedRect, BoundingRectHoldsBothAndAnEmptyOneAddsNothing) {
  struct Case {
    PixelRect a, b, want;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{}, {3, 4, 5, 6}, {3, 4, 5, 6}},
      {{3, 4, 5, 6}, {}, {3, 4, 5, 6}},
      {{0, 0, 2, 2}, {10, 20, 1, 1}, {0, 0, 11, 21}},
      {{5, 5, 10, 10}, {7, 7, 2, 2}, {5, 5, 10, 10}},
      {{5, 0, 1, 9}, {0, 5, 9, 1}, {0, 0, 9, 9}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(as_array(bounding_rect(c.a, c.b)), as_array(c.want))
        << c.a.x << "," << c.a.y << " " << c.a.w << "x" << c.a.h << " + " << c.b.x << "," << c.b.y << " " << c.b.w << "x" << c.b.h;
}

}  // namespace
}  // namespace korvelin
