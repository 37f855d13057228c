// The adapter's state and outline drawing: colours, viewports and clipping, lines and their
// styles, rectangle, circle, and the plot/stroke pair of the text code.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/platform/graphics_picture.h"

namespace korvelin {
namespace {

using test::count;
using test::picture;
using Pixel = std::pair<int, int>;

// Every screen pixel that is not BLACK.
std::set<Pixel> drawn(const Graphics& g) {
  // The coordinates are screen ones, whatever the viewport. A set has no drawing order, so a line
  // drawn from either end compares equal, and a pixel painted in BLACK does not show up.
  std::set<Pixel> out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (g.screen_pixel(x, y) != BLACK) out.insert({x, y});
  return out;
}

// googletest builds a new fixture for every test, so each starts with its own fresh Graphics.
// Tests that run a table of cases call g.reset() at the top of the loop, because pixels, colours,
// viewport and line style would otherwise carry over into the next case.
class GraphicsDraw : public ::testing::Test {
 protected:
  std::unique_ptr<Graphics> gp = std::make_unique<Graphics>();
  Graphics& g = *gp;
};

TEST_F(GraphicsDraw, LinesHaveExactPixelsAndBothEndPoints) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::set<Pixel> pixels;  // viewport-relative
  };
  // For the shallow line the ideal y at x = 1 to 4 is 0.4, 0.8, 1.2 and 1.6, which rounds to 0, 1,
  // 1 and 2. The reversed case expects the same pixels, so the result must not depend on the
  // direction.
  const std::vector<Case> cases = {
      {"shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"shallow reversed", 5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {"diagonal up", 0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {"horizontal", 7, 1, 3, 1, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
      {"vertical", 2, 4, 2, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {"one point", 4, 4, 4, 4, {{4, 4}}},
  };
  for (const Case& c : cases) {
    g.reset();
    // An origin away from (0, 0) makes a line that ignores the viewport's offset fail; the
    // expected pixels are shifted by the same 10 and 20.
    g.setviewport(10, 20, 200, 200, 1);
    g.setcolor(LIGHTGREEN);
    g.line(c.x1, c.y1, c.x2, c.y2);
    std::set<Pixel> expected;
    for (auto [x, y] : c.pixels) expected.insert({x + 10, y + 20});
    EXPECT_EQ(drawn(g), expected) << c.name;
    // The set only tells black from not black, so this count adds that every drawn pixel has the
    // current colour.
    EXPECT_EQ(count(g, LIGHTGREEN), static_cast<long>(expected.size())) << c.name;
  }
}

TEST_F(GraphicsDraw, LinesInEveryOctantFollowTheIdealLine) {
  // The 25 pairs cover both signs, both major axes, the exact diagonals, the axis-parallel lines
  // and, with 0 and 0, a single point.
  const int deltas[] = {-37, -5, 0, 12, 40};
  for (int dx : deltas) {
    for (int dy : deltas) {
      g.reset();
      const int x0 = 320, y0 = 240;
      g.line(x0, y0, x0 + dx, y0 + dy);
      const std::set<Pixel> px = drawn(g);
      // A line has one pixel for each step along its longer axis plus the starting one: a delta of
      // -37, 12 gives 38 pixels.
      const int major = std::max(std::abs(dx), std::abs(dy));
      EXPECT_EQ(px.size(), static_cast<std::size_t>(major + 1)) << dx << "," << dy;
      EXPECT_TRUE(px.count({x0, y0}) && px.count({x0 + dx, y0 + dy})) << dx << "," << dy;
      // The distance is measured along the minor axis. The divisor dx can be zero in the first
      // branch only when dy is zero too, hence the replacement by 1; in the second branch dy is
      // larger than dx in size and so never zero.
      for (auto [x, y] : px) {
        // Along the major axis the pixel is the one nearest the ideal line.
        const double off = std::abs(dx) >= std::abs(dy)
                               ? std::abs((y - y0) - static_cast<double>(x - x0) * dy / (dx ? dx : 1))
                               : std::abs((x - x0) - static_cast<double>(y - y0) * dx / dy);
        EXPECT_LE(off, 0.5) << dx << "," << dy << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GraphicsDraw, LineStylesStepTheirPatternFromTheFirstPoint) {
  struct Case {
    const char* name;
    int style;
    // Used by USERBIT_LINE only: the other styles are given 0 here and still show their own
    // pattern.
    unsigned upattern;
    bool reversed;
    const char* row;  // x = 0 .. 33
  };
  // The patterns repeat every 16 pixels, so 34 pixels show two full periods and the start of a
  // third. With 0x8001 the bits 0 and 15 are set, which lights x = 0, 15, 16, 31 and 32. The extra
  // bit in 0x18001 is bit 16 and changes nothing.
  const std::vector<Case> cases = {
      {"centre", CENTER_LINE, 0, false, "EEEEEE...EEEE...EEEEEE...EEEE...EE\n"},
      {"centre, drawn right to left", CENTER_LINE, 0, true, "EE...EEEE...EEEEEE...EEEE...EEEEEE\n"},
      {"dotted", DOTTED_LINE, 0, false, "EE..EE..EE..EE..EE..EE..EE..EE..EE\n"},
      {"dashed", DASHED_LINE, 0, false, "EEEEE...EEEEE...EEEEE...EEEEE...EE\n"},
      {"user bits", USERBIT_LINE, 0x8001, false, "E..............EE..............EE.\n"},
      {"user bits above 16 are dropped", USERBIT_LINE, 0x18001, false,
       "E..............EE..............EE.\n"},
  };
  for (const Case& c : cases) {
    g.reset();
    g.setcolor(YELLOW);
    g.setlinestyle(c.style, c.upattern, NORM_WIDTH);
    EXPECT_EQ(g.graphresult(), grOk) << c.name;
    // Drawn from x = 33 the pattern starts there, so the row reads as the mirror image of the
    // forward one.
    if (c.reversed) g.line(33, 0, 0, 0);
    else g.line(0, 0, 33, 0);
    EXPECT_EQ(picture(g, 0, 0, 33, 0), c.row) << c.name;
  }
}

TEST_F(GraphicsDraw, RejectedLineStyleKeepsTheOldOne) {
  g.setlinestyle(CENTER_LINE, 0, NORM_WIDTH);
  // Two styles outside the accepted range, then two thicknesses that are neither of the accepted
  // widths.
  for (auto [style, thickness] : {std::pair{5, 1}, {-1, 1}, {SOLID_LINE, 2}, {SOLID_LINE, 0}}) {
    g.setlinestyle(style, 0, thickness);
    EXPECT_EQ(g.graphresult(), grError) << style << " " << thickness;
    EXPECT_EQ(g.graphresult(), grOk) << "reading the result clears it";
  }
  g.line(0, 0, 15, 0);
  // The dashes of CENTER_LINE show that the four refused calls changed neither the style nor the
  // width.
  EXPECT_EQ(picture(g, 0, 0, 15, 0), "FFFFFF...FFFF...\n");
}

// The mostly horizontal line gets its copies one pixel above and below, the mostly vertical one
// left and right. The copies keep the length of the line, so the ends do not grow: the first still
// covers x = 2 to 6 only.
TEST_F(GraphicsDraw, ThickLinesAreThreeLinesAcrossTheMajorAxis) {
  g.setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  g.line(2, 2, 6, 2);
  g.line(2, 6, 3, 9);
  EXPECT_EQ(picture(g, 0, 0, 7, 10),
            "........\n"
            "..FFFFF.\n"
            "..FFFFF.\n"
            "..FFFFF.\n"
            "........\n"
            "........\n"
            ".FFF....\n"
            ".FFF....\n"
            "..FFF...\n"
            "..FFF...\n"
            "........\n");
}

// A line crossing one viewport edge, with clipping on and off, and at the screen edge.
TEST_F(GraphicsDraw, ClippingCutsAtTheViewportOnlyWhenOnAndAlwaysAtTheScreen) {
  // The total alone would not show where the cut falls, so each case also names the pixel on
  // either side of it.
  struct Case {
    const char* name;
    Viewport vp;
    int x1, y1, x2, y2;      // viewport-relative
    long pixels;                // how many are drawn
    Pixel last_in;              // the last pixel before the cut
    std::vector<Pixel> blank;   // where the pixel past the cut would land, if on the screen
  };
  const Viewport panel{100, 100, 199, 149, true};
  Viewport open = panel;
  open.clip = false;
  const Viewport corner{600, 400, 639, 450, false};
  const Viewport screen{0, 0, 639, 479, false};
  // In the left edge case x runs from -20 to 20 and clipping keeps 0 to 20, which is 21 pixels
  // starting at screen x 100. With clipping off all 41 are drawn, starting at 80. In the right
  // screen edge case the viewport starts at 600, so 40 pixels fit up to 639.
  const std::vector<Case> cases = {
      {"left edge", panel, -20, 10, 20, 10, 21, {100, 110}, {{99, 110}}},
      {"right edge", panel, 80, 10, 120, 10, 20, {199, 110}, {{200, 110}}},
      {"top edge", panel, 10, -20, 10, 20, 21, {110, 100}, {{110, 99}}},
      {"bottom edge", panel, 10, 30, 10, 70, 20, {110, 149}, {{110, 150}}},
      {"left edge, clipping off", open, -20, 10, 20, 10, 41, {80, 110}, {{79, 110}}},
      {"bottom edge, clipping off", open, 10, 30, 10, 70, 41, {110, 170}, {{110, 171}}},
      // Past the screen edge a pixel must not wrap into the neighbouring row.
      {"screen right edge", corner, 0, 10, 100, 10, 40, {639, 410}, {{0, 411}}},
      {"screen left edge", screen, -10, 5, 10, 5, 11, {0, 5}, {{639, 4}}},
      {"screen bottom edge", corner, 5, 60, 5, 90, 20, {605, 479}, {}},
      {"screen top edge", screen, 5, -10, 5, 10, 11, {5, 0}, {}},
  };
  for (const Case& c : cases) {
    g.reset();
    // This has to follow the reset, which puts back the full-screen viewport. The lines are WHITE
    // because reset restores that colour as well.
    g.setviewport(c.vp.left, c.vp.top, c.vp.right, c.vp.bottom, c.vp.clip);
    g.line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(count(g, WHITE), c.pixels) << c.name;
    EXPECT_EQ(g.screen_pixel(c.last_in.first, c.last_in.second), WHITE) << c.name;
    for (auto [x, y] : c.blank) EXPECT_EQ(g.screen_pixel(x, y), BLACK) << c.name;
  }
}

TEST_F(GraphicsDraw, PlotAndStrokeFollowTheClippingRules) {
  g.setviewport(100, 100, 199, 149, 1);
  g.setcolor(LIGHTRED);
  // One point just past each side: the viewport is 100 by 50, so the last valid coordinates are 99
  // and 49.
  for (auto [x, y] : {Pixel{-1, 0}, {0, -1}, {100, 49}, {99, 50}}) g.plot(x, y, CYAN);
  g.plot(0, 0, CYAN);
  g.plot(99, 49, CYAN);
  // The stroke runs over 110 pixels, five of them cut at either end. It takes the current colour,
  // while plot is given its own.
  g.stroke(-5, 20, 104, 20);
  EXPECT_EQ(count(g, CYAN), 2);
  EXPECT_EQ(g.screen_pixel(100, 100), CYAN);
  EXPECT_EQ(g.screen_pixel(199, 149), CYAN);
  EXPECT_EQ(count(g, LIGHTRED), 100);

  g.reset();
  g.setviewport(100, 100, 199, 149, 0);
  g.plot(-1, 0, CYAN);
  EXPECT_EQ(g.screen_pixel(99, 100), CYAN);
  g.setviewport(0, 0, 639, 479, 0);
  // In a flat row-by-row buffer (640, 0) would be the same place as (0, 1), and (-1, 1) the same
  // as (639, 0). The count must stay at the one pixel plotted before.
  g.plot(640, 0, CYAN);
  g.plot(-1, 1, CYAN);
  EXPECT_EQ(count(g, CYAN), 1) << "nothing wraps round the screen edge";
}

TEST_F(GraphicsDraw, PutpixelAndGetpixelAreViewportRelative) {
  g.setviewport(10, 20, 100, 100, 1);
  g.putpixel(5, 6, LIGHTRED);
  EXPECT_EQ(g.screen_pixel(15, 26), LIGHTRED);
  EXPECT_EQ(g.getpixel(5, 6), LIGHTRED);
  EXPECT_EQ(g.getpixel(-5, -6), g.screen_pixel(5, 14));
  // The origin is at x = 10, so -11 is screen column -1.
  EXPECT_EQ(g.getpixel(-11, 0), 0) << "off the screen reads as 0";
  EXPECT_EQ(g.getpixel(700, 0), 0);
}

TEST_F(GraphicsDraw, RectangleIsFourLinesWithCornersInAnyOrder) {
  const char* expected =
      ".........\n"
      "..DDDDD..\n"
      "..D...D..\n"
      "..D...D..\n"
      "..DDDDD..\n"
      ".........\n";
  // The same two corners given as top left first, bottom right first, and bottom left first.
  for (auto [l, t, r, b] : {std::array{2, 1, 6, 4}, {6, 4, 2, 1}, {2, 4, 6, 1}}) {
    g.reset();
    g.setcolor(LIGHTMAGENTA);
    g.rectangle(l, t, r, b);
    EXPECT_EQ(picture(g, 0, 0, 8, 5), expected) << l << "," << t << "," << r << "," << b;
  }
}

TEST_F(GraphicsDraw, CircleIsAMidpointCircle) {
  g.setcolor(LIGHTMAGENTA);
  g.circle(3, 3, 3);
  g.circle(10, 3, 0);
  // The centre lies outside the window compared below, so only the colour count can notice a pixel
  // drawn here.
  g.circle(20, 3, -2);
  EXPECT_EQ(picture(g, 0, 0, 11, 6),
            "..DDD.......\n"
            ".D...D......\n"
            "D.....D.....\n"
            "D.....D...D.\n"
            "D.....D.....\n"
            ".D...D......\n"
            "..DDD.......\n");
  // The circle of radius 3 has 16 pixels and the one of radius 0 is a single point.
  EXPECT_EQ(count(g, LIGHTMAGENTA), 17) << "a negative radius draws nothing";

  g.reset();
  const int r = 50;
  g.circle(320, 240, r);
  for (auto [x, y] : drawn(g)) {
    EXPECT_LT(std::abs(std::hypot(x - 320, y - 240) - r), 1.0) << x << "," << y;
    // Reflecting about the centre (320, 240) maps x to 640 - x and y to 480 - y; for instance 370
    // goes to 270.
    EXPECT_EQ(g.screen_pixel(640 - x, y), WHITE) << "mirror of " << x << "," << y;
    EXPECT_EQ(g.screen_pixel(x, 480 - y), WHITE) << "mirror of " << x << "," << y;
  }
  // The loop above checks only pixels that were drawn and would pass on an empty screen; these
  // four extremes prove that the circle is there and has its full radius.
  for (auto [x, y] : {Pixel{370, 240}, {270, 240}, {320, 190}, {320, 290}}) EXPECT_EQ(g.screen_pixel(x, y), WHITE);
}

TEST_F(GraphicsDraw, SetbkcolorRecoloursTheBackgroundThatClearingThenUses) {
  g.putpixel(3, 3, RED);
  g.setbkcolor(LIGHTGRAY);
  EXPECT_EQ(g.getbkcolor(), LIGHTGRAY);
  // Every pixel that had the old background colour has changed, and only the RED one is left out.
  EXPECT_EQ(count(g, LIGHTGRAY), kScreenWidth * kScreenHeight - 1);
  EXPECT_EQ(g.screen_pixel(3, 3), RED);
  g.cleardevice();
  EXPECT_EQ(count(g, LIGHTGRAY), kScreenWidth * kScreenHeight);
  g.setbkcolor(BLACK);
  EXPECT_EQ(count(g, BLACK), kScreenWidth * kScreenHeight);
}

TEST_F(GraphicsDraw, ClearviewportClearsOnlyTheViewportAndCleardeviceKeepsIt) {
  g.setcolor(RED);
  g.rectangle(0, 0, 639, 479);
  // With clipping off the pixel at (-1, -1) can be drawn outside the viewport, at screen (9, 9).
  // It is the witness that clearviewport keeps to the rectangle even then.
  g.setviewport(10, 10, 19, 29, 0);
  g.putpixel(0, 0, GREEN);
  g.putpixel(-1, -1, GREEN);
  g.clearviewport();
  EXPECT_EQ(count(g, GREEN), 1);
  EXPECT_EQ(g.screen_pixel(9, 9), GREEN);
  // The frame's two full rows hold 640 pixels each, and its two columns add 478 each without the
  // corners.
  EXPECT_EQ(count(g, RED), 2 * 640 + 2 * 478);
  g.cleardevice();
  EXPECT_EQ(count(g, BLACK), kScreenWidth * kScreenHeight);
  // The pixel lands at (10, 10) only if cleardevice left the viewport's origin in place.
  g.putpixel(0, 0, GREEN);
  EXPECT_EQ(g.screen_pixel(10, 10), GREEN);
  EXPECT_EQ(g.viewport().right, 19);
  EXPECT_FALSE(g.viewport().clip);
}

TEST_F(GraphicsDraw, ResetGivesTheStateInitgraphLeaves) {
  g.setviewport(10, 10, 20, 20, 0);
  g.setcolor(RED);
  g.setbkcolor(BLUE);
  g.setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
  g.setfillstyle(HATCH_FILL, GREEN);
  // This viewport is refused and leaves an error pending, which reset must clear along with the
  // rest.
  g.setviewport(-1, 0, 0, 0, 1);
  g.reset();
  EXPECT_EQ(g.graphresult(), grOk);
  EXPECT_EQ(count(g, BLACK), kScreenWidth * kScreenHeight);
  EXPECT_EQ(g.getcolor(), WHITE);
  EXPECT_EQ(g.getbkcolor(), BLACK);
  const Viewport& vp = g.viewport();
  // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
  // inside the braces.
  EXPECT_EQ((std::array{vp.left, vp.top, vp.right, vp.bottom}), (std::array{0, 0, 639, 479}));
  EXPECT_TRUE(vp.clip);
  g.line(0, 0, 20, 0);
  EXPECT_EQ(count(g, WHITE), 21) << "solid, one pixel wide";
  // The border colour is on row 0 only, so the fill reaches all other pixels and, being WHITE
  // itself, makes the whole screen one colour if the default fill is solid.
  g.floodfill(5, 5, WHITE);
  EXPECT_EQ(count(g, WHITE), kScreenWidth * kScreenHeight) << "solid WHITE fill";
}

TEST_F(GraphicsDraw, ColoursOutOfRangeKeepTheirLowFourBits) {
  struct Case {
    int given, used;
  };
  // 99 is 96 + 3, so the low four bits give 3; for negative numbers the two's complement bits
  // count, so -1 gives 15 and -16 gives 0.
  for (const Case c : {Case{99, 3}, {16, 0}, {-1, 15}, {-16, 0}, {7, 7}}) {
    g.reset();
    g.setcolor(c.given);
    EXPECT_EQ(g.getcolor(), c.used) << c.given;
    g.line(0, 0, 0, 0);
    g.putpixel(1, 0, c.given);
    g.setbkcolor(c.given);
    EXPECT_EQ(g.getbkcolor(), c.used) << c.given;
    // The line, the single pixel and the recoloured background must all agree on the reduced
    // colour, since one pixel in another colour breaks the total.
    EXPECT_EQ(count(g, c.used), kScreenWidth * kScreenHeight) << c.given;
  }
}

TEST_F(GraphicsDraw, ViewportOffTheScreenOrReversedIsRefused) {
  g.setviewport(10, 20, 30, 40, 0);
  // Each side in turn lies one pixel off the screen, then left and right are swapped, then top and
  // bottom.
  for (auto [l, t, r, b] : {std::array{-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480},
                            {10, 0, 5, 10}, {0, 10, 10, 5}}) {
    g.setviewport(l, t, r, b, 1);
    EXPECT_EQ(g.graphresult(), grError) << l << "," << t << "," << r << "," << b;
    const Viewport& vp = g.viewport();
    EXPECT_EQ((std::array{vp.left, vp.top, vp.right, vp.bottom}), (std::array{10, 20, 30, 40}));
    // Each refused call asked for clipping, so the flag still being off shows that no part of the
    // request was taken over.
    EXPECT_FALSE(vp.clip);
  }
  g.setviewport(5, 5, 5, 5, 1);
  EXPECT_EQ(g.graphresult(), grOk) << "a one-pixel viewport is fine";
}

TEST_F(GraphicsDraw, CoordinatesWrapToSixteenBits) {
  // The low 16 bits of 65536 + 5 are 5.
  g.putpixel(65536 + 5, 7, RED);
  EXPECT_EQ(g.screen_pixel(5, 7), RED);
  EXPECT_EQ(g.getpixel(65536 + 5, 7), RED);
  EXPECT_EQ(g.getpixel(INT_MAX, INT_MIN), 0);
  // The line runs through every point with x equal to y, so rows 0 to 479 each get one pixel, and
  // the RED one at (5, 7) is not touched.
  g.line(-32768, -32768, 32767, 32767);
  EXPECT_EQ(count(g, WHITE), 480) << "the diagonal's part on the screen";
  EXPECT_EQ(g.screen_pixel(0, 0), WHITE);
  EXPECT_EQ(g.screen_pixel(479, 479), WHITE);
  // In 16 bits the line goes from (0, -1) to (-1, 0), the circle has radius -1, and the rectangle
  // spans (0, 0) to (-1, -1). Its one corner on the screen is already WHITE from the diagonal, so
  // the count does not move.
  g.line(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
  g.circle(INT_MAX, INT_MAX, INT_MAX);
  g.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(count(g, WHITE), 480) << "INT_MAX is -1 and INT_MIN 0, so these stay off the screen";
  EXPECT_EQ(count(g, RED), 1);
}

}  // namespace
}  // namespace korvelin
