// The section's hatch: HATCH_FILL in LIGHTBLUE from the chosen points' centroid (truncated)
// out to a GREEN outline, the floodfill alone in a keyboard-masked section.
#include <gtest/gtest.h>

#include "foundation/hatch.h"
#include "tests/foundation/on_machine.h"

namespace found::test {
namespace {

class Hatch : public OnMachine {};

TEST_F(Hatch, FloodsFromTheCentroidToTheGreenOutlineInOneMaskedSection) {
  start();
  setviewport(4, 10, 630, 350, 1);
  setcolor(GREEN);
  rectangle(100, 50, 200, 120);
  setcolor(WHITE);
  line(150, 51, 150, 119);  // across the section: the flood stops at GREEN only
  // Centroid (120.67, 80.33): the seed is (120, 80).
  const point pa[3] = {{110, 60}, {130.5, 90}, {121.5, 91}};
  const std::size_t from = calls().size();
  flood(pa);
  const std::vector<std::string> all = calls();
  const std::vector<std::string> c(all.begin() + static_cast<long>(from), all.end());
  const std::vector<std::string> expect = {"setfillstyle 7 9", "outportb 33 2", "floodfill 120 80 2",
                                           "outportb 33 0"};
  EXPECT_EQ(c, expect);
  // The hatch inside the outline on both sides of the white line, nothing outside it.
  int blue_left = 0, blue_right = 0;
  for (int y = 51; y < 120; ++y)
    for (int x = 101; x < 200; ++x) (x < 150 ? blue_left : blue_right) += px(4 + x, 10 + y) == LIGHTBLUE;
  EXPECT_GT(blue_left, 200);
  EXPECT_GT(blue_right, 200);
  for (int y = 0; y <= 340; ++y) {
    for (int x = 0; x <= 626; ++x) {
      if (x > 100 && x < 200 && y > 50 && y < 120) continue;
      ASSERT_NE(px(4 + x, 10 + y), LIGHTBLUE) << x << "," << y;
    }
  }
  EXPECT_EQ(px(4 + 100, 10 + 80), GREEN);
}

}  // namespace
}  // namespace found::test
