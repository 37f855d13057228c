// Saved screen rectangles: imagesize's count, getimage/putimage round trips in every mode,
// cutting at the viewport and the screen edge, and images too large for a 16-bit size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/graphics.h"
#include "tests/platform/graphics_picture.h"

namespace korvelin {
namespace {

using test::count;
using test::picture;

// Checks that screen rectangles saved into byte buffers come back intact, combined or cut as
// asked, on a fresh Graphics for each test. Drawing, getimage and putimage count from the
// viewport's corner, while screen(), screen_pixel, picture and count see the whole screen, so a
// test that sets a viewport has to add its corner to compare the two.
class GraphicsImage : public ::testing::Test {
 protected:
  // A picture with every colour in it, different at every pixel of a neighbourhood.
  void paint_everything() {
    // Call this before setting a viewport: putpixel counts from the viewport's corner, so the
    // loops cover the screen only while that is 0,0.
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) g.putpixel(x, y, (x * 7 + y * 3 + x * y) % 16);
  }
  std::vector<std::uint8_t> screen() const { return {g.pixels().begin(), g.pixels().end()}; }

  std::unique_ptr<Graphics> gp = std::make_unique<Graphics>();
  Graphics& g = *gp;
};

TEST_F(GraphicsImage, ImagesizeCountsAHeaderAndTwoPixelsAByte) {
  struct Case {
    int left, top, right, bottom;
    unsigned bytes;
  };
  // The first box is 315 pixels by 69 rows, and the odd width rounds up to 158 bytes a row. At
  // full width 204 rows make 65284 bytes, but 205 make 65604, too many for 16 bits, hence 0xFFFF.
  const std::vector<Case> cases = {
      {168, 4, 482, 72, 4 + 158 * 69},  // the figure programs' exit box
      {482, 72, 168, 4, 4 + 158 * 69},  // corners in either order
      {188, 398, 502, 462, 4 + 158 * 65},  // the launcher's exit box
      {0, 0, 14, 14, 4 + 8 * 15},  // the face cursor
      {0, 0, 0, 0, 5},
      {0, 0, 639, 203, 4 + 320 * 204},  // the largest that fits
      {0, 0, 639, 204, 0xFFFF},
      {0, 0, 639, 479, 0xFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g.imagesize(c.left, c.top, c.right, c.bottom), c.bytes)
        << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

TEST_F(GraphicsImage, GetimageWritesExactlyImagesizeBytes) {
  g.putpixel(10, 20, 1);
  g.putpixel(11, 20, 2);
  g.putpixel(12, 20, 3);
  g.putpixel(10, 21, 15);
  g.putpixel(12, 21, 9);
  std::vector<std::uint8_t> buf(64, 0xEE);
  const unsigned size = g.imagesize(10, 20, 12, 21);
  // The header is width and height less one, low byte first: 2 and 1. The left pixel takes the
  // high half of a byte, so 1, 2, 3 pack as 12h 30h, and the next row starts on a new byte.
  g.getimage(12, 21, 10, 20, buf.data());
  EXPECT_EQ(std::vector<std::uint8_t>(buf.begin(), buf.begin() + size),
            (std::vector<std::uint8_t>{2, 0, 1, 0, 0x12, 0x30, 0xF0, 0x90}));
  EXPECT_TRUE(std::all_of(buf.begin() + size, buf.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

TEST_F(GraphicsImage, CopyPutRestoresTheExitBoxExactly) {
  paint_everything();
  const std::vector<std::uint8_t> before = screen();
  g.setviewport(4, 356, 630, 470, 1);  // the text panel, as the keyboard handler sets it
  std::vector<std::uint8_t> saved(g.imagesize(168, 4, 482, 72));
  g.getimage(168, 4, 482, 72, saved.data());
  g.setcolor(MAGENTA);
  g.rectangle(170, 6, 480, 70);
  g.rectangle(172, 8, 478, 68);
  g.setfillstyle(SOLID_FILL, LIGHTMAGENTA);
  // Magenta stops the fill, so it stays within the inner rectangle and nothing outside the saved
  // box changes.
  g.floodfill(325, 38, MAGENTA);
  ASSERT_NE(screen(), before);
  g.putimage(168, 4, saved.data(), COPY_PUT);
  EXPECT_EQ(screen(), before);
}

TEST_F(GraphicsImage, XorPutTwiceRestoresAndOnceCombines) {
  paint_everything();
  g.setviewport(4, 10, 630, 350, 1);  // the drawing window
  std::vector<std::uint8_t> cursor(g.imagesize(0, 0, 14, 14));
  g.getimage(300, 200, 314, 214, cursor.data());
  const std::vector<std::uint8_t> before = screen();
  g.putimage(100, 100, cursor.data(), XOR_PUT);
  int wrong = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) {
      // Viewport 100,100 is screen 104,110 and the saved 300,200 is screen 304,210; before is
      // indexed by screen position.
      const int want = before[static_cast<std::size_t>((110 + y) * kScreenWidth + 104 + x)] ^
                       before[static_cast<std::size_t>((210 + y) * kScreenWidth + 304 + x)];
      wrong += g.getpixel(100 + x, 100 + y) != want;
    }
  EXPECT_EQ(wrong, 0);
  g.putimage(100, 100, cursor.data(), XOR_PUT);
  EXPECT_EQ(screen(), before);
}

TEST_F(GraphicsImage, EveryPutOperation) {
  g.putpixel(0, 0, 5);
  g.putpixel(1, 0, 10);
  std::vector<std::uint8_t> img(g.imagesize(0, 0, 1, 0));
  g.getimage(0, 0, 1, 0, img.data());
  struct Case {
    int op;
    const char* result;  // over a background of colours 3 and 12
  };
  // The image is 5 and 10: XOR gives 5^3 = 6 and 10^12 = 6. NOT_PUT writes the image inverted, 10
  // and 5, whatever the background.
  for (const Case c : {Case{COPY_PUT, "5A\n"}, {XOR_PUT, "66\n"}, {OR_PUT, "7E\n"}, {AND_PUT, "18\n"}, {NOT_PUT, "A5\n"}}) {
    g.putpixel(10, 10, 3);
    g.putpixel(11, 10, 12);
    g.putimage(10, 10, img.data(), c.op);
    EXPECT_EQ(picture(g, 10, 10, 11, 10), c.result) << c.op;
  }
  // The screen still holds A5 from the last NOT_PUT, so seeing it again means nothing was written.
  for (int op : {-1, 5}) {
    g.putimage(10, 10, img.data(), op);
    EXPECT_EQ(picture(g, 10, 10, 11, 10), "A5\n") << "operation " << op << " puts nothing";
  }
}

TEST_F(GraphicsImage, PutimageIsCutAtTheViewportAndTheScreenEdge) {
  g.setcolor(LIGHTGREEN);
  g.setfillstyle(SOLID_FILL, LIGHTGREEN);
  g.floodfill(0, 0, WHITE);
  std::vector<std::uint8_t> img(g.imagesize(0, 0, 9, 9));
  g.getimage(0, 0, 9, 9, img.data());
  g.cleardevice();

  g.setviewport(100, 100, 199, 149, 1);
  g.putimage(-3, -4, img.data(), COPY_PUT);
  g.putimage(95, 45, img.data(), COPY_PUT);
  // The first put loses 3 columns and 4 rows of its 10 by 10 pixels; the second starts 5 short of
  // the right and bottom edges.
  EXPECT_EQ(count(g, LIGHTGREEN), 7 * 6 + 5 * 5);
  EXPECT_EQ(g.screen_pixel(100, 100), LIGHTGREEN);
  EXPECT_EQ(g.screen_pixel(199, 149), LIGHTGREEN);

  g.cleardevice();
  g.setviewport(0, 0, 639, 479, 0);
  g.putimage(635, 475, img.data(), COPY_PUT);
  g.putimage(-5, -5, img.data(), COPY_PUT);
  EXPECT_EQ(count(g, LIGHTGREEN), 2 * 5 * 5) << "nothing wraps round the screen edge";
  // If rows ran on into one another, column 640 of row 475 would land here: 475 * 640 + 640 = 476
  // * 640.
  EXPECT_EQ(g.screen_pixel(0, 476), BLACK);
}

TEST_F(GraphicsImage, GetimageOffTheScreenReadsZero) {
  // Makes the blank screen's pixels read 15, so the zeros for the part off the screen can be told
  // from them.
  g.setbkcolor(WHITE);
  g.setviewport(0, 0, 639, 479, 0);
  std::vector<std::uint8_t> img(g.imagesize(-2, -1, 1, 0));
  g.getimage(-2, -1, 1, 0, img.data());
  g.putimage(10, 10, img.data(), COPY_PUT);
  EXPECT_EQ(picture(g, 10, 10, 13, 11), "....\n..FF\n");
}

TEST_F(GraphicsImage, ImagesTooLargeForASixteenBitSizeAreNeitherTakenNorPut) {
  paint_everything();
  const std::vector<std::uint8_t> before = screen();
  // The whole screen would need 4 + 320 * 480 = 153604 bytes, more than this buffer has, so both
  // the get and the put of the 639 by 479 header below must stop before touching pixels.
  std::vector<std::uint8_t> buf(0x10000, 0xEE);
  g.getimage(0, 0, 639, 479, buf.data());
  EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](std::uint8_t b) { return b == 0xEE; }));
  // A header that claims the whole screen, as an unfilled buffer might.
  buf[0] = 0x7F, buf[1] = 0x02, buf[2] = 0xDF, buf[3] = 0x01;
  g.putimage(0, 0, buf.data(), COPY_PUT);
  g.putimage(0, 0, nullptr, COPY_PUT);
  g.getimage(0, 0, 10, 10, nullptr);
  EXPECT_EQ(screen(), before);
}

}  // namespace
}  // namespace korvelin
