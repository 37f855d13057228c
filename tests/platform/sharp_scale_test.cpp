// Sharp scaling on its own: the 4:3 place in any area, plain repetition at whole factors,
// at most two source pixels blended per direction and only next to each other, and a
// changed rectangle scaled alone giving what scaling the whole picture gives.
#include "platform/host/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cstdint>
#include <vector>

namespace korvelin {
namespace {

constexpr int W = 640, H = 480;

std::vector<std::uint32_t> pattern(int seed) {
  std::vector<std::uint32_t> px(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      px[static_cast<std::size_t>(y * W + x)] = 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 13 + seed) % 251) * 0x010101u;
  return px;
}

std::vector<std::uint32_t> scaled(const SharpScaler& s, const std::vector<std::uint32_t>& src, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h), 0);
  s.scale(src.data(), {0, 0, W, H}, out.data(), w);
  return out;
}

TEST(SharpScale, TheLargestFourByThreeRectangleCentred) {
  struct Case {
    int w, h;
    PixelRect fit;
  };
  const Case cases[] = {
      {1366, 768, {171, 0, 1024, 768}}, {1024, 768, {0, 0, 1024, 768}}, {1920, 1080, {240, 0, 1440, 1080}},
      {640, 480, {0, 0, 640, 480}},     {800, 1000, {0, 200, 800, 600}}, {0, 480, {}},
  };
  for (const Case& c : cases) {
    const PixelRect f = fit_four_by_three(c.w, c.h);
    EXPECT_EQ((std::array{f.x, f.y, f.w, f.h}), (std::array{c.fit.x, c.fit.y, c.fit.w, c.fit.h})) << c.w << "x" << c.h;
  }
}

TEST(SharpScale, WholeFactorsRepeatPixelsAndOthersBlendOnlyNeighbours) {
  const std::vector<std::uint32_t> src = pattern(0);
  for (int factor : {1, 2, 3}) {
    SharpScaler s;
    s.resize(W, H, W * factor, H * factor);
    EXPECT_EQ(s.factor(), factor);
    const std::vector<std::uint32_t> out = scaled(s, src, W * factor, H * factor);
    std::size_t wrong = 0;
    for (int y = 0; y < H * factor; ++y)
      for (int x = 0; x < W * factor; ++x)
        wrong += out[static_cast<std::size_t>(y * W * factor + x)] != src[static_cast<std::size_t>((y / factor) * W + x / factor)];
    EXPECT_EQ(wrong, 0u) << "factor " << factor;
  }
  // Stripes one pixel wide, black and white: at any size each output pixel of a row is
  // black, white or a grey between a black and a white neighbour; at most one grey pixel
  // at each edge between stripes, and the stripes (by their nearer colour) in blocks of
  // two sizes a pixel apart, each stripe there.
  std::vector<std::uint32_t> stripes(W * H);
  for (int i = 0; i < W * H; ++i) stripes[static_cast<std::size_t>(i)] = (i % W) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  for (auto [w, h] : {std::pair{1024, 768}, {1440, 1080}, {800, 600}, {1366, 1025}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    SharpScaler s;
    s.resize(W, H, w, h);
    EXPECT_EQ(s.factor(), (w + W - 1) / W);
    const std::vector<std::uint32_t> out = scaled(s, stripes, w, h);
    int greys = 0;
    std::vector<int> blocks;
    int last = -1;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = out[static_cast<std::size_t>((h / 2) * w + x)];
      ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF)) << "a grey, not another colour";
      greys += p != 0xFFFFFFFFu && p != 0xFF000000u;
      const int nearer = (p & 0xFF) >= 128;
      if (nearer != last) blocks.push_back(0);
      ++blocks.back();
      last = nearer;
    }
    EXPECT_LE(greys, W - 1);
    ASSERT_EQ(blocks.size(), static_cast<std::size_t>(W));
    const auto [lo, hi] = std::minmax_element(blocks.begin(), blocks.end());
    EXPECT_EQ(*lo, w / W);
    EXPECT_LE(*hi, *lo + 1);
  }
}

TEST(SharpScale, AChangedRectangleAloneGivesWhatTheWholePictureGives) {
  const std::vector<std::uint32_t> before = pattern(0);
  std::vector<std::uint32_t> after = before;
  const PixelRect changed{101, 57, 33, 20};
  for (int y = changed.y; y < changed.y + changed.h; ++y)
    for (int x = changed.x; x < changed.x + changed.w; ++x) after[static_cast<std::size_t>(y * W + x)] ^= 0x00FF00FFu;
  for (auto [w, h] : {std::pair{640, 480}, {1024, 768}, {1280, 960}, {1440, 1080}}) {
    SharpScaler s;
    s.resize(W, H, w, h);
    std::vector<std::uint32_t> out = scaled(s, before, w, h);
    const PixelRect drawn = s.scale(after.data(), changed, out.data(), w);
    EXPECT_EQ(out, scaled(s, after, w, h)) << w << "x" << h;
    // Only about the changed part is drawn again: its size at the scale, a pixel or two more.
    EXPECT_LE(drawn.w, changed.w * w / W + 3) << w;
    EXPECT_LE(drawn.h, changed.h * h / H + 3) << h;
  }
}

}  // namespace
}  // namespace korvelin
