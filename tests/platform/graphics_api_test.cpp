// The drawing interface over the machine: the calls reach the machine's adapter, the two
// forms of fillpoly's vertices agree, and texts go from UTF-8 to code page 866 on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "korvelin/graphics.h"
#include "platform/graphics/cp866.h"
#include "platform/machine.h"

namespace korvelin {
namespace {

// Draws one picture twice, once through the free drawing functions and once on a separate Graphics
// object, and compares the two pixel by pixel. SetUp starts a headless machine on virtual time,
// and the free functions draw on that machine's gfx. Each setting made through the interface
// therefore has to be repeated on expected, or the pictures differ for the wrong reason. TearDown
// gives the machine back by moving it into stop_machine.
class GraphicsApi : public ::testing::Test {
 protected:
  void SetUp() override {
    RunOptions opts;
    opts.video = RunOptions::Video::headless;
    opts.clock = RunOptions::Clock::virtual_time;
    m = start_machine("gfxtest", opts);
  }
  void TearDown() override { stop_machine(std::move(m)); }

  std::unique_ptr<Machine> m;
  std::unique_ptr<Graphics> expected = std::make_unique<Graphics>();
};

TEST_F(GraphicsApi, BothVertexFormsOfFillpolyDrawTheSamePolygon) {
  const std::int16_t flat[] = {10, 10, 60, 20, 30, 50};
  const pointtype points[] = {{10, 110}, {60, 120}, {30, 150}};
  // Holds both triangles in one array: the first three vertices match flat, and the three from
  // offset 6 match points.
  const int ints[] = {10, 10, 60, 20, 30, 50, 10, 110, 60, 120, 30, 150};
  setviewport(4, 10, 630, 350, 1);
  setfillstyle(HATCH_FILL, LIGHTBLUE);
  setcolor(GREEN);
  fillpoly(3, flat);
  fillpoly(3, points);
  // A count of zero must draw nothing, so expected gets no matching call.
  fillpoly(0, points);
  expected->setviewport(4, 10, 630, 350, 1);
  expected->setfillstyle(HATCH_FILL, LIGHTBLUE);
  expected->setcolor(GREEN);
  expected->fillpoly(3, ints);
  expected->fillpoly(3, ints + 6);
  EXPECT_TRUE(std::ranges::equal(m->gfx.pixels(), expected->pixels()));
  EXPECT_EQ(getpixel(30, 30), static_cast<unsigned>(m->gfx.getpixel(30, 30)));
  EXPECT_EQ(getpixel(10, 10), static_cast<unsigned>(GREEN));
}

TEST_F(GraphicsApi, TextsArriveInCodePage866) {
  const char* utf8 = "Кл ВЫХОД ИЗ ПРОГРАММЫ ?";
  const std::string cp866 = cp866_from_utf8(utf8);
  // If the conversion left the bytes unchanged, the picture comparison below would pass without
  // showing any conversion.
  ASSERT_NE(cp866, utf8);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  outtextxy(20, 30, utf8);
  expected->settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
  expected->outtextxy(20, 30, cp866);
  EXPECT_TRUE(std::ranges::equal(m->gfx.pixels(), expected->pixels()));
  EXPECT_EQ(textwidth(utf8), expected->textwidth(cp866));
  EXPECT_EQ(textwidth(utf8), 23 * 16) << "one 16-pixel cell a character, not a byte";
  EXPECT_EQ(textheight(utf8), expected->textheight(cp866));
}

TEST_F(GraphicsApi, ImagesAndScreenSizeThroughTheInterface) {
  EXPECT_EQ(getmaxx(), 639);
  EXPECT_EQ(getmaxy(), 479);
  // The area is 315 by 69 pixels. At two pixels a byte a row takes 158 bytes, and 4 + 158 * 69 =
  // 10906.
  EXPECT_EQ(imagesize(168, 4, 482, 72), 10906u);
  setcolor(YELLOW);
  line(0, 0, 9, 0);
  std::uint8_t image[4 + 5] = {};
  getimage(0, 0, 9, 0, image);
  // XOR over the black row 1 leaves the copied colours as they are.
  putimage(0, 1, image, XOR_PUT);
  EXPECT_EQ(getpixel(9, 1), static_cast<unsigned>(YELLOW));
  setbkcolor(LIGHTGRAY);
  EXPECT_EQ(getbkcolor(), LIGHTGRAY);
  EXPECT_EQ(getpixel(0, 2), static_cast<unsigned>(LIGHTGRAY));
}

}  // namespace
}  // namespace korvelin
