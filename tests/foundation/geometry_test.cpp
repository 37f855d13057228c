// The plane geometry helpers on worked values; ppx's parallel test as the tetrahedron
// program has it (the test table), the cube's exact test being covered by hexa's tests.
#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace found {
namespace {

struct PpxCase {
  const char* name;
  double a[8];     // pa1, pb1, pa2, pb2, pa3, pb3, pa4, pb4
  point expected;
};

TEST(Geometry, PpxIntersectsOrGivesOriginForParallels) {
  const double tiny = 0.9e-6;
  const PpxCase cases[] = {
      {"diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, {1, 1}},
      {"two horizontals", {0, 0, 5, 0, 0, 3, 7, 3}, {0, 0}},
      {"one line twice", {0, 0, 1, 1, 2, 2, 3, 3}, {0, 0}},
      {"vertical and horizontal", {270, 270, 270, 170, 100, 200, 400, 200}, {270, 200}},
      // Task 0's trace with the front lower edge of the cube.
      {"cube task 0 front lower", {270.15, 279.85, 360, 260, 270, 270, 370, 270}, {314.74, 270}},
      {"|d| just under 0.000001", {0, 0, 1, 0, 0, 1, 1, 1 + tiny}, {0, 0}},
      {"|d| just under 0.000001, negative", {0, 0, 1, 0, 0, 1, 1, 1 - tiny}, {0, 0}},
      {"|d| just over 0.000001 meets", {0, 0, 1, 0, 0, 1, 1, 1 + 1.1e-6}, {-1 / 1.1e-6, 0}},
  };
  for (const PpxCase& c : cases) {
    point r{-5, -5};
    const point* ret = ppx(&r, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
    EXPECT_EQ(ret, &r) << c.name;
    const double tol = std::fabs(c.expected.x) > 1e3 ? 1 : 0.01;
    EXPECT_NEAR(r.x, c.expected.x, tol) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.name;
  }
}

TEST(Geometry, CrossIsPpxOverTwoPairsOfPoints) {
  const struct {
    const char* name;
    point a, b, c, d, expected;
  } cases[] = {
      {"horizontal and vertical", {0, 0}, {1, 0}, {3, -1}, {3, 5}, {3, 0}},
      {"cube task 0 trace and front lower edge", {270.15, 279.85}, {360, 260}, {270, 270}, {370, 270}, {314.74, 270}},
      {"parallels", {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 0}},
  };
  for (const auto& c : cases) {
    const point r = cross(c.a, c.b, c.c, c.d);
    EXPECT_NEAR(r.x, c.expected.x, 0.01) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.01) << c.name;
  }
}

TEST(Geometry, FlpUrUryDl) {
  EXPECT_DOUBLE_EQ(flp(0, 0, 2, 1, 4, 5), 3);     // slope 0.5 through (4, 5)
  EXPECT_DOUBLE_EQ(flp(3, 0, 3, 9, 4, 5), 0);     // vertical reference line
  EXPECT_DOUBLE_EQ(flp(0, 4, 10, 4, 7, -2), -2);  // horizontal: the intercept is y0
  EXPECT_DOUBLE_EQ(ur(0.5, 4, 3), 5);
  EXPECT_DOUBLE_EQ(ur(-2, 0, 7), 7);
  EXPECT_DOUBLE_EQ(ury(5, 0, 0, 10, 20), 10);
  EXPECT_DOUBLE_EQ(ury(-1, 1, 2, 3, 2), 2);
  EXPECT_DOUBLE_EQ(ury(4, 3, 1, 3, 9), 0);        // vertical: the fixed value
  EXPECT_DOUBLE_EQ(dl(1, 2, 4, 6), 5);
  EXPECT_DOUBLE_EQ(dl(-3, 0, -3, 0), 0);
}

TEST(Geometry, TruncIntGoesTowardZeroWithinSixteenBits) {
  const struct {
    double v;
    int expected;
  } cases[] = {{257.31, 257}, {-0.7, 0}, {-8.9, -8}, {0.999, 0}, {32767.9, 32767},
               {40000, 32767}, {-1e9, -32768}, {NAN, 0}, {INFINITY, 32767}};
  for (const auto& c : cases) EXPECT_EQ(trunc_int(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace found
