// The GIF recorder: frames hold only what changed, delays come from machine time, very
// short pictures give way to the next, and a run however it ends leaves a whole GIF.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/graphics/palette.h"
#include "platform/host/png.h"
#include "platform/host/recorder.h"
#include "tests/support/gif.h"
#include "tests/support/run.h"

namespace korvelin {
namespace {

constexpr int W = 64, H = 48;

std::vector<std::uint8_t> picture_with_box(int x0, int y0, int x1, int y1, std::uint8_t c) {
  std::vector<std::uint8_t> p(W * H, 0);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) p[static_cast<std::size_t>(y * W + x)] = c;
  return p;
}

TEST(GifRecorder, FramesDelaysAndChangedRectangles) {
  std::string path = test::temp_dir() + "/r.gif";
  auto a = picture_with_box(0, 0, 0, 0, 0);
  auto b = picture_with_box(10, 5, 19, 9, 4);
  auto c = picture_with_box(10, 5, 20, 9, 4);  // 5 ms after b: b never shows
  auto d = picture_with_box(30, 30, 31, 31, 14);
  {
    GifRecorder r;
    std::string error;
    ASSERT_TRUE(r.open(path, W, H, &error)) << error;
    r.frame(a, 0);
    r.frame(a, 40);  // the same picture again is no frame
    r.frame(b, 100);
    r.frame(c, 105);
    r.frame(d, 300);
    EXPECT_FALSE(std::filesystem::exists(path)) << "only a finished recording has its name";
    ASSERT_TRUE(r.close(517, &error)) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  test::Gif g;
  ASSERT_TRUE(test::read_gif(path, &g));
  EXPECT_EQ(g.width, W);
  ASSERT_EQ(g.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(g.palette[static_cast<std::size_t>(i)], kVgaPalette[static_cast<std::size_t>(i)]);
  ASSERT_EQ(g.frames.size(), 3u);
  EXPECT_EQ(g.frames[0].picture, a);
  EXPECT_EQ(g.frames[1].picture, c);
  EXPECT_EQ(g.frames[2].picture, d);
  EXPECT_EQ(g.frames[0].delay_ms, 100);
  EXPECT_EQ(g.frames[1].delay_ms, 200);
  EXPECT_EQ(g.duration_ms(), 520);  // 517 ms to the nearest centisecond
  // The second frame holds only the rectangle that changed.
  EXPECT_EQ(g.frames[1].left, 10);
  EXPECT_EQ(g.frames[1].top, 5);
  EXPECT_EQ(g.frames[1].width, 11);
  EXPECT_EQ(g.frames[1].height, 5);
}

// A run ended while it drew: its last picture comes at the end itself. It is the last
// frame, for a centisecond taken from the frame before, and the whole keeps the run's time.
TEST(GifRecorder, ALastPictureAtTheEndTakesItsCentisecondFromTheFrameBefore) {
  const auto a = picture_with_box(0, 0, 0, 0, 0);
  const auto b = picture_with_box(1, 1, 8, 8, 2);
  const auto c = picture_with_box(1, 1, 8, 8, 12);
  const struct {
    long c_ms, end_ms;
    std::vector<long> delays;  // of the frames a, b, c
  } cases[] = {
      {500, 500, {300, 190, 10}},  // c at the very end
      {503, 504, {300, 190, 10}},  // within the same centisecond
      {480, 510, {300, 180, 30}},  // c has time of its own: nothing taken
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.c_ms);
    const std::string path = test::temp_dir() + "/r.gif";
    {
      GifRecorder r;
      std::string error;
      ASSERT_TRUE(r.open(path, W, H, &error)) << error;
      r.frame(a, 0);
      r.frame(b, 300);
      r.frame(c, k.c_ms);
      ASSERT_TRUE(r.close(k.end_ms, &error)) << error;
    }
    test::Gif g;
    ASSERT_TRUE(test::read_gif(path, &g));
    ASSERT_EQ(g.frames.size(), 3u);
    EXPECT_EQ(g.frames.back().picture, c);
    std::vector<long> delays;
    for (const auto& f : g.frames) delays.push_back(f.delay_ms);
    EXPECT_EQ(delays, k.delays);
    EXPECT_EQ(g.duration_ms(), (k.end_ms + 5) / 10 * 10);
  }
}

TEST(GifRecorder, ARunEndedByYLeavesAWholeRecording) {
  std::string dir = test::temp_dir();
  test::RunResult r = test::run(test::bin("probe"),
                                {"--headless", "--fast", "--record", dir, "--shots", dir, "--keys", "150:c 2150:y"},
                                {"PROBE_SCENARIO=box"});
  ASSERT_EQ(r.status, 1) << r.err;
  test::Gif g;
  ASSERT_TRUE(test::read_gif(dir + "/probe-1.gif", &g));
  std::vector<std::uint8_t> shot;
  int w = 0, h = 0;
  ASSERT_TRUE(read_png(dir + "/probe-1-close-002150.png", &shot, &w, &h));
  ASSERT_FALSE(g.frames.empty());
  EXPECT_EQ(g.frames.back().picture, shot) << "the last frame is the last picture";
  EXPECT_NEAR(static_cast<double>(g.duration_ms()), 2150.0, 10.0);
  // At 1 s the box is up over the two lines drawn before the C.
  const std::vector<std::uint8_t>* at1s = g.at(1000);
  ASSERT_NE(at1s, nullptr);
  EXPECT_EQ((*at1s)[100 * 640 + 150], 5) << "the box's frame";
  EXPECT_EQ((*at1s)[1 * 640 + 5], 2) << "the second line";
  EXPECT_EQ((*at1s)[2 * 640 + 5], 0) << "no third line";
}

}  // namespace
}  // namespace korvelin
