// The section steps both figure programs share: A, B, C by height, the trace points through
// the base projections, and the hatch (HATCH_FILL in LIGHTBLUE from the chosen points'
// centroid, truncated, out to a GREEN outline, the floodfill alone in a keyboard-masked
// section).
#include <gtest/gtest.h>

#include "foundation/section.h"
#include "tests/foundation/on_machine.h"

namespace found::test {
namespace {

TEST(Section, NameAbcTakesTheHighestAndOnATieTheLaterOne) {
  const struct {
    double heights[3];
    int im, i1, i2;
  } cases[] = {
      {{71, 54, 34}, 0, 1, 2}, {{10, 90, 30}, 1, 0, 2}, {{10, 20, 30}, 2, 0, 1},
      {{50, 50, 30}, 1, 0, 2}, {{50, 10, 50}, 2, 0, 1}, {{0, 0, 0}, 2, 0, 1},
  };
  for (const auto& c : cases) {
    const pttype p3[3] = {{5, c.heights[0], 1}, {6, c.heights[1], 2}, {7, c.heights[2], 3}};
    int im = -1, i1 = -1, i2 = -1;
    name_abc(p3, &im, &i1, &i2);
    EXPECT_EQ(im, c.im) << c.heights[0] << " " << c.heights[1] << " " << c.heights[2];
    EXPECT_EQ(i1, c.i1) << c.heights[0] << " " << c.heights[1] << " " << c.heights[2];
    EXPECT_EQ(i2, c.i2) << c.heights[0] << " " << c.heights[1] << " " << c.heights[2];
  }
}

TEST(Section, TheTracePointsAreWhereABAndACMeetTheBasePlane) {
  // The cube's task 0: A (300, 150) over (300, 250), B (280, 237) over (280, 270), C
  // (360, 260) on the base; as points 0, 1, 2 and again with A last.
  const point a{300, 150}, a1{300, 250}, b{280, 237}, b1{280, 270}, c{360, 260};
  const struct {
    point pa[3], pb[3];
    int im, i1, i2;
  } cases[] = {
      {{a, b, c}, {a1, b1, c}, 0, 1, 2},
      {{b, c, a}, {b1, c, a1}, 2, 0, 1},
  };
  for (const auto& k : cases) {
    point px{-1, -1}, p{-1, -1};
    section_trace(k.pa, k.pb, k.im, k.i1, k.i2, &px, &p);
    EXPECT_NEAR(px.x, 270.15, 0.005) << "A at " << k.im;
    EXPECT_NEAR(px.y, 279.85, 0.005) << "A at " << k.im;
    EXPECT_NEAR(p.x, 360, 1e-9) << "C on the base is its own trace point";
    EXPECT_NEAR(p.y, 260, 1e-9);
  }
}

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
