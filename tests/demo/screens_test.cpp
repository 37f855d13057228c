// The launcher's three screens, checked at known pixels of screenshots: the title's lines,
// mark and text bands, the introduction's panel and shadow, the chooser's frame, hint box,
// figures and the arrows and label boxes of each pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/demo/launcher.h"

namespace demo_test {
namespace {

using namespace korvelin;

struct Pixel {
  int x, y, color;
};

void expect_pixels(const Picture& s, const std::vector<Pixel>& pixels, const char* what) {
  for (const Pixel& p : pixels) EXPECT_EQ(s.at(p.x, p.y), p.color) << what << " at " << p.x << "," << p.y;
}

struct Box {
  int left, top, right, bottom;  // inclusive
  bool has(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Pixels of a colour: how many lie inside the box and how many outside it.
struct Count {
  int in = 0, out = 0;
};
Count count(const Picture& s, int color, const Box& b) {
  Count c;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.at(x, y) == color) ++(b.has(x, y) ? c.in : c.out);
  return c;
}

class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The chooser's shots in the middle of a pass's pause.
    std::string keys = "1000:shot 17000:shot";
    for (long ms : quiet_passes()) keys += " " + std::to_string(ms + 250) + ":shot";
    run_ = std::make_unique<Launch>(launch(install(Child::standin, Child::standin), keys, {"--cycles", "1"}));
  }
  static void TearDownTestSuite() { run_.reset(); }
  static Picture get(const std::string& name) { return shot(*run_, name); }
  // The screenshot in the middle of pass k (from 0; 9 is the first of the second run).
  static Picture pass(std::size_t k) {
    EXPECT_LT(k, quiet_passes().size());
    return get(test::shot_name("demo-1-", quiet_passes()[k] + 250));
  }
  static inline std::unique_ptr<Launch> run_;
};

TEST_F(Screens, Title) {
  ASSERT_EQ(run_->result.status, 0) << run_->result.err;
  const Picture s = get("demo-1-001000.png");
  ASSERT_TRUE(s.ok());
  // The lines that reach x = 650 stop at the screen's edge.
  expect_pixels(s, {{0, 100, YELLOW}, {639, 100, YELLOW}, {80, 104, YELLOW}, {570, 104, YELLOW},
                    {79, 104, BLACK}, {571, 104, BLACK}, {160, 108, YELLOW}, {490, 108, YELLOW},
                    {159, 108, BLACK}, {491, 108, BLACK}, {0, 400, YELLOW}, {639, 400, YELLOW}},
                "lines");
  expect_pixels(s, {{76, 365, LIGHTMAGENTA}, {76, 395, LIGHTMAGENTA}, {61, 380, LIGHTMAGENTA},
                    {91, 380, LIGHTMAGENTA}},
                "mark circle");
  // Every text in its own band, none cut off at the right edge.
  struct Band {
    int color;
    Box box;
  };
  const std::vector<Band> bands = {
      {LIGHTBLUE, {45, 50, 638, 74}},   {GREEN, {20, 75, 638, 99}},
      {LIGHTRED, {70, 150, 638, 199}},  {LIGHTCYAN, {20, 200, 638, 289}},
      {LIGHTMAGENTA, {61, 290, 638, 395}},
  };
  for (const Band& b : bands) {
    Count c = count(s, b.color, b.box);
    EXPECT_GT(c.in, 20) << "colour " << b.color;
    EXPECT_EQ(c.out, 0) << "colour " << b.color;
  }
  // White: the mark's letter inside the circle, its short text, the three lines below.
  Count letter = count(s, WHITE, {62, 366, 90, 394});
  Count rest = count(s, WHITE, {120, 370, 638, 399});
  Count lines = count(s, WHITE, {10, 410, 638, 479});
  EXPECT_GT(letter.in, 5);
  EXPECT_GT(rest.in, 20);
  EXPECT_GT(lines.in, 100);
  EXPECT_EQ(letter.in + rest.in + lines.in, letter.in + letter.out) << "white outside its places";
}

TEST_F(Screens, Introduction) {
  const Picture s = get("demo-1-017000.png");
  ASSERT_TRUE(s.ok());
  expect_pixels(s, {{100, 70, WHITE}, {550, 70, WHITE}, {100, 420, WHITE}, {550, 420, WHITE},
                    {325, 420, WHITE}, {101, 71, RED}, {101, 419, RED}, {549, 419, RED}},
                "panel");
  // The shadow: brown, outlined in red, 20 pixels to the right and below; the red outline
  // inside the panel was painted over.
  expect_pixels(s, {{570, 440, RED}, {120, 440, RED}, {570, 90, RED}, {560, 430, BROWN},
                    {130, 430, BROWN}, {560, 100, BROWN}, {571, 441, BLACK}, {119, 441, BLACK},
                    {99, 69, BLACK}, {551, 89, BLACK}},
                "shadow");
  EXPECT_EQ(count(s, BROWN, {101, 71, 549, 419}).in, 0) << "the panel paints over the shadow";
  // Texts inside the panel: white only on the frame or inside it, yellow inside.
  Count white = count(s, WHITE, {100, 70, 550, 420});
  Count yellow = count(s, YELLOW, {101, 71, 549, 419});
  EXPECT_GT(white.in, 2 * (450 + 350) + 1000);
  EXPECT_EQ(white.out, 0);
  EXPECT_GT(yellow.in, 50);
  EXPECT_EQ(yellow.out, 0);
}

TEST_F(Screens, ChooserFrameHintsAndFigures) {
  const Picture s = pass(0);
  ASSERT_TRUE(s.ok());
  expect_pixels(s, {{0, 0, LIGHTGRAY}, {2, 2, BLUE}, {3, 3, LIGHTGRAY}, {4, 4, BLUE}, {637, 478, BLUE},
                    {635, 476, BLUE}, {636, 477, LIGHTGRAY}, {320, 2, BLUE}, {2, 240, BLUE}},
                "frame");
  expect_pixels(s, {{40, 370, LIGHTRED}, {600, 427, LIGHTRED}, {42, 372, CYAN}, {598, 425, CYAN}},
                "hint box");
  // The hints stay inside their box.
  Count blue = count(s, BLUE, {41, 371, 599, 426});
  Count brown = count(s, BROWN, {41, 371, 599, 426});
  EXPECT_GT(blue.in, 100);
  EXPECT_GT(brown.in, 30);
  EXPECT_EQ(brown.out, 0);
  Count heading = count(s, MAGENTA, {110, 10, 638, 122});
  EXPECT_GT(heading.in, 100);
  EXPECT_EQ(heading.out, 0);
  // The cube's outline and its three fills; the tetrahedron's, with no back edge of the base.
  expect_pixels(s, {{160, 145, RED}, {250, 245, RED}, {290, 125, RED}, {200, 125, RED},
                    {290, 225, RED}, {440, 123, RED}, {355, 220, RED}, {400, 250, RED},
                    {485, 230, RED}},
                "outlines");
  EXPECT_NE(s.at(420, 225), RED);
  EXPECT_GT(count(s, GREEN, {161, 146, 249, 244}).in, 500) << "front face";
  EXPECT_GT(count(s, WHITE, {165, 126, 285, 144}).in, 100) << "top face";
  EXPECT_GT(count(s, BLUE, {251, 130, 289, 240}).in, 300) << "right face";
  EXPECT_GT(count(s, LIGHTMAGENTA, {356, 124, 439, 249}).in, 200) << "left face";
  EXPECT_GT(count(s, BLUE, {401, 124, 484, 249}).in, 200) << "right face";
  // The label boxes with their labels in blue.
  expect_pixels(s, {{160, 280, LIGHTRED}, {270, 310, LIGHTRED}, {365, 280, LIGHTRED}, {475, 310, LIGHTRED}},
                "label boxes");
  EXPECT_GT(count(s, BLUE, {161, 281, 269, 309}).in, 30);
  EXPECT_GT(count(s, BLUE, {366, 281, 474, 309}).in, 30);
}

// The arrows point at the highlighted figure, whose label box is yellow: the cube first,
// then turn about, the cube last; the second run begins with the cube again.
TEST_F(Screens, ChooserPasses) {
  for (std::size_t k = 0; k < 16; ++k) {
    const Picture s = pass(k);
    ASSERT_TRUE(s.ok()) << "pass " << k;
    const bool cube = (k < 9 ? k : k - 9) % 2 == 0;
    const int on = cube ? GREEN : RED, off = cube ? RED : GREEN;
    const std::string what = "pass " + std::to_string(k);
    expect_pixels(s, {{300, 295, on}, {324, 295, off}, {285, 295, LIGHTBLUE}, {339, 295, LIGHTBLUE},
                      {305, 285, LIGHTBLUE}, {319, 305, LIGHTBLUE}},
                  what.c_str());
    expect_pixels(s, {{162, 282, cube ? YELLOW : LIGHTGRAY}, {367, 282, cube ? LIGHTGRAY : YELLOW},
                      {268, 308, cube ? YELLOW : LIGHTGRAY}, {473, 308, cube ? LIGHTGRAY : YELLOW}},
                  what.c_str());
  }
}

}  // namespace
}  // namespace demo_test
