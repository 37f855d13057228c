// Fills: floodfill's region (border colour only, 4-connected, bounded by the clipping
// rules, decided on the picture before the fill), the fill patterns' alignment to the
// screen, and fillpoly's interior and outline.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/platform/graphics_picture.h"

namespace korvelin {
namespace {

using test::count;
using test::picture;

// Draws a picture on a fresh Graphics, fills part of it, and checks the result by counting
// colours, by a small text picture or against a second computation. Two tests bring their own
// reference: a plain search over a copy of the pixels for floodfill, and a drawn outline combined
// with a ray test for fillpoly. The pattern table and its checker serve the alignment and hatch
// tests. Where a test draws several separate pictures, g.reset() comes between them, since
// colours, styles and viewport persist.
class GraphicsFill : public ::testing::Test {
 protected:
  std::unique_ptr<Graphics> gp = std::make_unique<Graphics>();
  Graphics& g = *gp;
};

TEST_F(GraphicsFill, FloodfillStopsOnlyAtTheBorderColourAndPaintsOverTheRest) {
  g.setcolor(LIGHTRED);
  g.rectangle(10, 10, 40, 30);
  // Text-like marks inside, in every colour but the border's, one of them the fill colour.
  g.setcolor(MAGENTA);
  g.line(11, 11, 39, 29);
  // The marks sit at x = 12 to 27. The one in LIGHTMAGENTA already has the fill colour, so a fill
  // that takes such pixels for finished ones could go wrong here.
  for (int c = 0; c < 16; ++c)
    if (c != LIGHTRED) g.putpixel(12 + c, 20, c);
  g.setcolor(GREEN);
  g.rectangle(50, 10, 60, 20);
  g.setfillstyle(SOLID_FILL, LIGHTMAGENTA);
  g.floodfill(20, 25, LIGHTRED);
  // The frame runs from 10 to 40 and from 10 to 30, which leaves 29 columns and 19 rows inside.
  EXPECT_EQ(count(g, LIGHTMAGENTA), 29 * 19) << "all of the inside and nothing else";
  std::string inside;
  for (int y = 11; y <= 29; ++y) inside += std::string(29, 'D') + "\n";
  EXPECT_EQ(picture(g, 11, 11, 39, 29), inside);
  EXPECT_EQ(count(g, LIGHTRED), 2 * 31 + 2 * 19);
  // The outline of an 11 by 11 square has 40 pixels.
  EXPECT_EQ(count(g, GREEN), 40) << "outside untouched";
}

TEST_F(GraphicsFill, FloodfillGoesRoundAHole) {
  g.setcolor(LIGHTRED);
  g.rectangle(10, 10, 50, 50);
  g.rectangle(20, 20, 40, 40);
  g.putpixel(30, 30, CYAN);
  g.setfillstyle(SOLID_FILL, YELLOW);
  // The seed lies below the inner box, so the fill has to pass round it to reach the area above.
  g.floodfill(15, 45, LIGHTRED);
  // The inside of the outer frame is 39 by 39; the inner box, outline included, takes away 21 by
  // 21.
  EXPECT_EQ(count(g, YELLOW), 39 * 39 - 21 * 21);
  EXPECT_EQ(g.screen_pixel(30, 30), CYAN);
  EXPECT_EQ(g.screen_pixel(21, 21), BLACK);
}

TEST_F(GraphicsFill, FloodfillIsFourConnectedSoALineStopsIt) {
  g.setviewport(100, 100, 199, 199, 1);
  g.setcolor(RED);
  g.line(0, 0, 99, 99);  // diagonal steps: an 8-connected fill would leak through
  g.setfillstyle(SOLID_FILL, BLUE);
  g.floodfill(90, 10, RED);
  // Of the 100 by 100 pixels, those with x greater than y number 99 + 98 + ... + 1 = 4950.
  EXPECT_EQ(count(g, BLUE), 99 * 100 / 2) << "the triangle above the diagonal";
  EXPECT_EQ(g.getpixel(10, 90), BLACK);
  EXPECT_EQ(g.getpixel(98, 0), BLUE);
}

TEST_F(GraphicsFill, FloodfillIsBoundedByTheClippingRules) {
  g.setviewport(100, 100, 199, 149, 1);
  g.setfillstyle(SOLID_FILL, BLUE);
  // No pixel has the border colour, so only the clipping limits can end the fill.
  g.floodfill(5, 5, LIGHTRED);
  EXPECT_EQ(count(g, BLUE), 100 * 50) << "the viewport, with clipping on";
  EXPECT_EQ(picture(g, 99, 99, 101, 101), "...\n.11\n.11\n");

  g.reset();
  g.setviewport(100, 100, 199, 149, 0);
  g.setfillstyle(SOLID_FILL, BLUE);
  g.floodfill(5, 5, LIGHTRED);
  EXPECT_EQ(count(g, BLUE), kScreenWidth * kScreenHeight) << "the screen, with clipping off";
}

TEST_F(GraphicsFill, FloodfillFromABorderPixelOrOutsideTheLimitsFillsNothing) {
  struct Case {
    const char* name;
    Viewport vp;
    int x, y;
  };
  const Viewport panel{100, 100, 199, 149, true};
  const Viewport screen{0, 0, 639, 479, false};
  // With clipping on, a seed just outside the viewport is still on the screen and must be refused
  // all the same. With clipping off the limits are those of the screen.
  const std::vector<Case> cases = {
      {"on the border colour", panel, 10, 10},
      {"left of the viewport", panel, -1, 20},
      {"below the viewport", panel, 20, 50},
      {"left of the screen", screen, -1, 20},
      {"right of the screen", screen, 640, 20},
      {"above the screen", screen, 20, -1},
      {"below the screen", screen, 20, 480},
      {"at the 16-bit limits", screen, 32767, -32768},
  };
  for (const Case& c : cases) {
    g.reset();
    g.setviewport(c.vp.left, c.vp.top, c.vp.right, c.vp.bottom, c.vp.clip);
    g.setcolor(LIGHTRED);
    // Its first pixel is the seed of the first case; in the others it plays no part.
    g.line(10, 10, 12, 10);
    g.setfillstyle(SOLID_FILL, BLUE);
    g.floodfill(c.x, c.y, LIGHTRED);
    EXPECT_EQ(count(g, BLUE), 0) << c.name;
  }
}

// Scattered border pixels make many small pockets and winding passages; the fill must
// reach exactly what a plain 4-connected search of the picture before it reaches.
TEST_F(GraphicsFill, FloodfillReachesWhatAFourConnectedSearchReaches) {
  for (unsigned seed : {1u, 2u, 3u}) {
    g.reset();
    std::uint32_t r = seed;
    // The unsigned product wraps modulo 2 to the 32nd, so a seed gives the same picture on every
    // run. The shift keeps the upper 16 bits, so the result is never negative and both remainders
    // below stay in range.
    auto next = [&r] { return static_cast<int>((r = r * 1664525u + 1013904223u) >> 16); };
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) g.putpixel(x, y, next() % 100 < 38 ? int{LIGHTRED} : next() % 4);
    // The seed of the fill must not be a border pixel by chance, or nothing would be filled. It is
    // viewport point (100, 70) with the origin at (40, 30).
    g.putpixel(140, 100, BLACK);
    // A copy is needed because the fill overwrites the picture that the search and the final
    // comparison rely on.
    const std::vector<std::uint8_t> before(g.pixels().begin(), g.pixels().end());

    std::vector<bool> reach(before.size());
    std::vector<std::pair<int, int>> todo = {{140, 100}};
    // Pixels are marked when they are put on the list, not when taken off, so none is listed
    // twice.
    reach[100 * kScreenWidth + 140] = true;
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
        const auto i = static_cast<std::size_t>(ny * kScreenWidth + nx);
        // These limits are the viewport set below, and the two must be changed together. A
        // neighbour can step at most one pixel past them, so the index stays inside the arrays.
        if (nx < 40 || nx > 239 || ny < 30 || ny > 169 || reach[i] || before[i] == LIGHTRED) continue;
        reach[i] = true;
        todo.push_back({nx, ny});
      }
    }
    // Set only now, so that the scatter covers the whole screen and the comparison also sees any
    // pixel changed outside the viewport.
    g.setviewport(40, 30, 239, 169, 1);
    g.setfillstyle(SOLID_FILL, WHITE);
    g.floodfill(100, 70, LIGHTRED);
    long wrong = 0, filled = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      // The scatter uses the colours 0 to 3 and LIGHTRED but never WHITE, so a filled pixel cannot
      // be confused with an old one.
      const int want = reach[i] ? int{WHITE} : before[i];
      wrong += g.pixels()[i] != want;
      filled += reach[i];
    }
    EXPECT_EQ(wrong, 0) << "seed " << seed;
    // Without this a fill that was shut in at once would match the search trivially and prove
    // little.
    EXPECT_GT(filled, 5000) << "seed " << seed << ": the pocket should be a large winding one";
  }
}

// Each pattern row as text, '#' for the fill colour, '.' for the background colour.
struct PatternCase {
  int pattern;
  std::vector<std::string> rows;
};

// The order matters: the hatch test picks HATCH_FILL and XHATCH_FILL by their positions 3 and 4.
const std::vector<PatternCase>& pattern_cases() {
  static const std::vector<PatternCase> cases = {
      {EMPTY_FILL, {"........", "........", "........", "........", "........", "........", "........", "........"}},
      {SOLID_FILL, {"########", "########", "########", "########", "########", "########", "########", "########"}},
      {LINE_FILL, {"########", "########", "........", "........", "########", "########", "........", "........"}},
      {HATCH_FILL, {"########", "#...#...", "#...#...", "#...#...", "########", "#...#...", "#...#...", "#...#..."}},
      {XHATCH_FILL, {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}},
      {INTERLEAVE_FILL, {"##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##"}},
      {LTSLASH_FILL, {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
      {WIDE_DOT_FILL, {"#.......", "........", "....#...", "........", "#.......", "........", "....#...", "........"}},
  };
  return cases;
}

// Every screen pixel in the rectangle shows the pattern at (sx & 7, sy & 7).
void expect_pattern(const Graphics& g, const PatternCase& c, int left, int top, int right, int bottom,
                    int fill, int background, const char* how) {
  int wrong = 0;
  for (int sy = top; sy <= bottom; ++sy)
    for (int sx = left; sx <= right; ++sx) {
      // At screen (101, 101) both indexes are 5; row 5 of HATCH_FILL has a dot there, so the
      // background colour is expected.
      const int want = c.rows[static_cast<std::size_t>(sy & 7)][static_cast<std::size_t>(sx & 7)] == '#' ? fill : background;
      // Every mismatch is counted, but only the first three are reported one by one, to keep a
      // broken pattern from flooding the log.
      if (g.screen_pixel(sx, sy) != want && wrong++ < 3)
        ADD_FAILURE() << how << " pattern " << c.pattern << " at " << sx << "," << sy;
    }
  EXPECT_EQ(wrong, 0) << how << " pattern " << c.pattern;
}

TEST_F(GraphicsFill, PatternsAreAlignedToTheScreen) {
  for (const PatternCase& c : pattern_cases()) {
    g.reset();
    // A background other than BLACK shows that the unset pattern pixels are painted in the current
    // background colour.
    g.setbkcolor(BROWN);
    g.setviewport(5, 3, 639, 479, 0);  // an origin off the 8-pixel grid
    g.setfillstyle(c.pattern, LIGHTBLUE);
    g.floodfill(0, 0, LIGHTRED);
    expect_pattern(g, c, 0, 0, 639, 479, LIGHTBLUE, BROWN, "floodfill");

    g.reset();
    g.setviewport(5, 3, 639, 479, 1);
    g.setfillstyle(c.pattern, LIGHTBLUE);
    g.setcolor(LIGHTRED);
    // With the origin at (5, 3) the square's outline lies at screen x 15 and 65 and y 13 and 43,
    // so the area checked for the pattern is 16 to 64 by 14 to 42.
    const int square[] = {10, 10, 60, 10, 60, 40, 10, 40};
    g.fillpoly(4, square);
    expect_pattern(g, c, 16, 14, 64, 42, LIGHTBLUE, BLACK, "fillpoly");
  }
}

TEST_F(GraphicsFill, PatternFillCoversPixelsOfItsOwnColours) {
  // The section hatch: a LIGHTBLUE hatch out to a GREEN outline, over LIGHTBLUE and BLACK
  // marks that must neither stop the fill nor be mistaken for filled pixels.
  g.setcolor(GREEN);
  g.rectangle(100, 100, 180, 150);
  g.setcolor(LIGHTBLUE);
  g.line(140, 101, 140, 149);  // splits the inside in two, joined only through its own colour
  g.line(101, 120, 139, 120);
  g.setfillstyle(HATCH_FILL, LIGHTBLUE);
  g.floodfill(120, 110, GREEN);
  expect_pattern(g, pattern_cases()[3], 101, 101, 179, 149, LIGHTBLUE, BLACK, "hatch inside");
  EXPECT_EQ(count(g, GREEN), 2 * 81 + 2 * 49);

  // A fill in the border's own colour still takes the region from the picture before it.
  g.reset();
  g.setcolor(GREEN);
  g.rectangle(100, 100, 180, 150);
  // Painted pixels now look like border pixels. If the fill looked at the screen while painting,
  // its own hatch would stop it; the region has to be settled first.
  g.setfillstyle(XHATCH_FILL, GREEN);
  g.floodfill(120, 110, GREEN);
  expect_pattern(g, pattern_cases()[4], 101, 101, 179, 149, GREEN, BLACK, "border-coloured xhatch");
  // Together with the other corner this shows that the fill did not leak out of the frame.
  EXPECT_EQ(g.screen_pixel(99, 99), BLACK);
  EXPECT_EQ(g.screen_pixel(181, 151), BLACK);
}

TEST_F(GraphicsFill, RejectedFillStyleKeepsTheOldOneAndColoursKeepFourBits) {
  g.setfillstyle(SOLID_FILL, 99);
  g.floodfill(5, 5, WHITE);
  EXPECT_EQ(count(g, CYAN), kScreenWidth * kScreenHeight) << "colour 99 is 3";
  // USER_FILL is refused like the numbers outside the range.
  for (int pattern : {int{USER_FILL}, -1, 99}) {
    g.setfillstyle(pattern, RED);
    EXPECT_EQ(g.graphresult(), grError) << pattern;
  }
  // Clears the pixels without a reset, because a reset would also replace the fill style under
  // test.
  g.cleardevice();
  g.floodfill(5, 5, WHITE);
  EXPECT_EQ(count(g, CYAN), kScreenWidth * kScreenHeight) << "still solid CYAN";
}

// Whether a pixel centre lies inside a polygon by the even-odd rule, by casting a ray.
bool inside_polygon(const std::vector<int>& xy, double x, double y) {
  bool in = false;
  const std::size_t n = xy.size() / 2;
  // The index j trails i and starts at the last vertex, so the closing edge is included.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // An edge counts only if its ends lie on different sides of y. That skips horizontal edges, so
    // the division is never by zero, and it counts a vertex shared by two edges on the ray
    // consistently.
    if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) in = !in;
  }
  return in;
}

TEST_F(GraphicsFill, FillpolyFillsTheInsideEvenOddUnderAClosedOutline) {
  struct Case {
    const char* name;
    std::vector<int> xy;
  };
  // The star's centre is enclosed twice, so the even-odd rule leaves it empty. The arrow repeats
  // its first vertex at the end, which adds an edge of no length.
  const std::vector<Case> cases = {
      {"triangle", {10, 10, 70, 20, 30, 60}},
      {"concave U", {10, 10, 30, 10, 30, 50, 50, 50, 50, 10, 70, 10, 70, 70, 10, 70}},
      {"self-crossing star", {40, 5, 60, 70, 5, 28, 75, 28, 20, 70}},
      {"cursor arrow", {14, 14, 14, 0, 11, 3, 3, 0, 0, 3, 8, 11, 3, 14, 14, 14}},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<int>(c.xy.size() / 2);
    // The reference outline comes from plain line calls on a second Graphics, so fillpoly's edges
    // are held to the same pixels as line.
    auto outline_only = std::make_unique<Graphics>();
    Graphics& outline = *outline_only;
    outline.setviewport(100, 50, 639, 479, 1);
    outline.setcolor(YELLOW);
    for (int i = 0; i < n; ++i) {
      // The remainder leads the last vertex back to the first: for a triangle, 2 is joined to 0.
      const int j = (i + 1) % n;
      outline.line(c.xy[2 * i], c.xy[2 * i + 1], c.xy[2 * j], c.xy[2 * j + 1]);
    }
    g.reset();
    g.setviewport(100, 50, 639, 479, 1);
    g.setcolor(YELLOW);
    g.setfillstyle(SOLID_FILL, LIGHTGRAY);
    g.fillpoly(n, c.xy.data());
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const int sx = x + 100, sy = y + 50;
        // The outline is asked first because it lies over the fill: a pixel on an edge must be
        // YELLOW even where the ray test calls it inside.
        const int want = outline.screen_pixel(sx, sy) == YELLOW ? YELLOW
                         : inside_polygon(c.xy, x, y) ? LIGHTGRAY
                                                       : BLACK;
        if (g.screen_pixel(sx, sy) != want && wrong++ < 3) ADD_FAILURE() << c.name << " at " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << c.name;
    // The window above covers only 100 by 100 pixels; the three counts add that no other colour
    // appears anywhere on the screen.
    EXPECT_EQ(count(g, YELLOW) + count(g, LIGHTGRAY) + count(g, BLACK), kScreenWidth * kScreenHeight);
    EXPECT_GT(count(g, LIGHTGRAY), 0) << c.name;
  }
}

TEST_F(GraphicsFill, FillpolyIsClippedAndTakesDegenerateInput) {
  g.setviewport(100, 100, 199, 149, 1);
  g.setfillstyle(SOLID_FILL, LIGHTGRAY);
  // On the screen this spans 50 to 400 both ways, so it covers the whole viewport and no edge
  // crosses it.
  const int big[] = {-50, -50, 300, -50, 300, 300, -50, 300};
  g.fillpoly(4, big);
  EXPECT_EQ(count(g, LIGHTGRAY), 100 * 50) << "the viewport, outline all outside";

  g.reset();
  const int one[] = {5, 5};
  g.fillpoly(0, one);
  g.fillpoly(-3, one);
  // The count is valid here and the pointer is not; the call must return without reading a vertex.
  g.fillpoly(4, nullptr);
  EXPECT_EQ(count(g, BLACK), kScreenWidth * kScreenHeight);
  g.fillpoly(1, one);
  EXPECT_EQ(count(g, WHITE), 1) << "one point: its outline is the point";
  const int two[] = {10, 10, 20, 10};
  g.fillpoly(2, two);
  // The pixel from the single point is still there, and x = 10 to 20 adds 11 more; the way back
  // covers the same ones.
  EXPECT_EQ(count(g, WHITE), 12) << "two points: a line there and back";
}

}  // namespace
}  // namespace korvelin
