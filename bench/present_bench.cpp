// Benchmarks of the window's present: the host's own work before the window system (finding
// what changed, the conversion into the window's colours, the scaling into the window's
// pixels), on SDL's offscreen video driver, which needs no display and which the bench picks
// itself unless SDL_VIDEODRIVER names another (tools/window-present runs the same cases in a
// window under Xvfb, the X server's part included). BM_MemsetFramebuffer of the same run is
// the yardstick.
// Run: build/bin/korvelin-bench --benchmark_filter='Memset|Present'
//
// Depends on: platform/host/display.h (the window display), graphics/graphics.h (the screen's
// size), Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/host/display.h"

namespace korvelin {
namespace {

// A picture in all sixteen colours, and its twin that differs from it at every pixel.
std::vector<std::uint8_t> picture(int twin) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      px[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(((x / 5 + y / 3 + x * y) % 16) ^ (twin * 8));
  return px;
}

// The offscreen desktop is 1024x768: full screen there fits the picture at 1.6.
void present(benchmark::State& state, int scale, bool full_screen, bool changing) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  state.SetLabel(std::getenv("SDL_VIDEODRIVER"));
  const std::unique_ptr<Display> window = make_window_display(scale, full_screen, 1);
  std::string error;
  if (!window->open("korvelin-bench", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::uint8_t> pictures[] = {picture(0), picture(1)};
  window->show_graphics(pictures[0]);
  std::size_t shown = 0;
  for (auto _ : state) {
    if (changing) shown ^= 1;
    window->show_graphics(pictures[shown]);
  }
}

void BM_PresentUnchanged(benchmark::State& state) { present(state, 1, false, false); }
void BM_PresentFull(benchmark::State& state) { present(state, 1, false, true); }
void BM_PresentFit1024(benchmark::State& state) { present(state, 1, true, true); }
BENCHMARK(BM_PresentUnchanged);
BENCHMARK(BM_PresentFull);
BENCHMARK(BM_PresentFit1024);

}  // namespace
}  // namespace korvelin
