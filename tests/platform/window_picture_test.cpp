// The picture as the window and the page show it: the rectangle that changed since the last
// picture, the colours in the display's words, and the strip blended over it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/window_picture.h"

namespace korvelin {
namespace {

// Feeds WindowPicture screens of colour indexes, then checks the changed rectangle that take
// returns and the 32-bit pixels that composed gives. Each take is measured against the picture
// accepted before it, so the order of the calls matters. Pixel (x, y) lies at y * kW + x.
constexpr int kW = WindowPicture::kWidth, kH = WindowPicture::kHeight;

std::array<std::uint32_t, 16> colours() {
  std::array<std::uint32_t, 16> c{};
  // Entry i is an opaque grey with i in all six colour digits: 7 gives 0xFF777777, 15 gives white.
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x111111);
  return c;
}

TEST(WindowPicture, TakesTheRectangleThatChanged) {
  WindowPicture p(colours());
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * kH), 0);
  EXPECT_TRUE(p.take(px).empty()) << "black, as it starts";
  px[static_cast<std::size_t>(20 * kW + 30)] = 5;
  px[static_cast<std::size_t>(40 * kW + 10)] = 7;
  const PixelRect r = p.take(px);
  // One box spans both changes, (30, 20) and (10, 40): columns 10 to 30 and rows 20 to 40, ends
  // included, hence 21 by 21.
  EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{10, 20, 21, 21}));
  EXPECT_TRUE(p.take(px).empty()) << "the same picture again";
  EXPECT_EQ(p.indexes()[static_cast<std::size_t>(40 * kW + 10)], 7);
  // The result is indexed from the screen's corner, not the rectangle's.
  EXPECT_EQ(p.composed(r)[40 * kW + 10], 0xFF777777u);
  px[static_cast<std::size_t>(kW * kH - 1)] = 15;
  const PixelRect corner = p.take(px);
  EXPECT_EQ((std::array{corner.x, corner.y, corner.w, corner.h}), (std::array{kW - 1, kH - 1, 1, 1}));
  EXPECT_TRUE(p.take(std::vector<std::uint8_t>(10, 1)).empty()) << "not a whole screen";
}

TEST(WindowPicture, TheOverlayIsBlendedOverThePictureWhereItLies) {
  WindowPicture p(colours());
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * kH), 15);  // 0xFFFFFF
  const PixelRect whole{0, 0, kW, kH};
  p.take(px);
  std::vector<std::uint32_t> overlay(static_cast<std::size_t>(kW * kH), 0);
  overlay[0] = 0xFF00FF00u;  // opaque
  overlay[1] = 0x80000000u;  // half black
  p.set_overlay(overlay);
  EXPECT_TRUE(p.has_overlay());
  const std::uint32_t* c = p.composed(whole);
  EXPECT_EQ(c[0], 0xFF00FF00u);
  // Alpha 0x80 leaves 127/255 of the white beneath: 255 * 127 / 255 = 127, or 0x7F per channel.
  EXPECT_EQ(c[1], 0xFF7F7F7Fu);
  EXPECT_EQ(c[2], 0xFFFFFFFFu) << "alpha 0 lets the picture through";
  p.set_overlay({});
  EXPECT_FALSE(p.has_overlay());
  EXPECT_EQ(p.composed(whole)[0], 0xFFFFFFFFu) << "taken away";
}

}  // namespace
}  // namespace korvelin
