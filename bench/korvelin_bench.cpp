// Benchmarks of the drawing hot paths, with a memset of the framebuffer as the yardstick in
// the same run: floodfill (solid and hatch) of the whole screen, fillpoly, lines, the face
// cursor's XOR putimage, and a page of text in the text panel.
// Run: build/bin/korvelin-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Depends on: platform/graphics/graphics.h, cp866.h, Google Benchmark.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/graphics.h"

namespace korvelin {
namespace {

void BM_MemsetFramebuffer(benchmark::State& state) {
  auto fb = std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight>>();
  int colour = 0;
  for (auto _ : state) {
    std::memset(fb->data(), ++colour & 15, fb->size());
    benchmark::DoNotOptimize(fb->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFramebuffer);

// The whole screen holds no pixel of the border colour, so every fill covers all of it.
void floodfill_screen(benchmark::State& state, int pattern) {
  auto g = std::make_unique<Graphics>();
  int colour = 0;
  for (auto _ : state) {
    g->setfillstyle(pattern, 1 + (++colour & 7));
    g->floodfill(320, 240, WHITE);
    benchmark::DoNotOptimize(g->pixels().data());
  }
}
void BM_FloodfillScreenSolid(benchmark::State& state) { floodfill_screen(state, SOLID_FILL); }
void BM_FloodfillScreenHatch(benchmark::State& state) { floodfill_screen(state, HATCH_FILL); }
BENCHMARK(BM_FloodfillScreenSolid);
BENCHMARK(BM_FloodfillScreenHatch);

// A section-sized hexagon in the drawing window, hatched and outlined.
void BM_FillpolyHexagon(benchmark::State& state) {
  auto g = std::make_unique<Graphics>();
  g->setviewport(4, 10, 630, 350, 1);
  g->setfillstyle(HATCH_FILL, LIGHTBLUE);
  g->setcolor(GREEN);
  const int xy[] = {150, 270, 385, 254, 405, 170, 368, 135, 287, 153, 170, 228};
  for (auto _ : state) {
    g->fillpoly(6, xy);
    benchmark::DoNotOptimize(g->pixels().data());
  }
}
BENCHMARK(BM_FillpolyHexagon);

// 1,000 lines of every direction and of lengths up to 300 pixels in the drawing window.
void BM_Lines1000(benchmark::State& state) {
  auto g = std::make_unique<Graphics>();
  g->setviewport(4, 10, 630, 350, 1);
  std::vector<std::array<int, 4>> lines;
  for (int i = 0; i < 1000; ++i) {
    const double a = i * 0.0377, r = 20 + (i * 37) % 280;
    lines.push_back({313, 170, 313 + static_cast<int>(r * std::cos(a)), 170 + static_cast<int>(r * std::sin(a))});
  }
  for (auto _ : state) {
    for (const auto& l : lines) g->line(l[0], l[1], l[2], l[3]);
    benchmark::DoNotOptimize(g->pixels().data());
  }
}
BENCHMARK(BM_Lines1000);

// One step of the face cursor: its 15x15 image XOR-put off the old place and onto the new.
void BM_XorPutimage15(benchmark::State& state) {
  auto g = std::make_unique<Graphics>();
  g->setviewport(4, 10, 630, 350, 1);
  std::vector<std::uint8_t> image(g->imagesize(0, 0, 14, 14));
  g->getimage(100, 100, 114, 114, image.data());
  int x = 100;
  for (auto _ : state) {
    g->putimage(x, 100, image.data(), XOR_PUT);
    x = x == 300 ? 100 : x + 1;
    g->putimage(x, 100, image.data(), XOR_PUT);
    benchmark::DoNotOptimize(g->pixels().data());
  }
}
BENCHMARK(BM_XorPutimage15);

// A panel page as the figure programs write it: the panel cleared, filled and framed, then
// five lines of sans-serif size 2.
void BM_PanelPage(benchmark::State& state) {
  auto g = std::make_unique<Graphics>();
  g->registerfont(SANS_SERIF_FONT);
  std::vector<std::string> lines;
  for (const char* utf8 : {"   В тех гранях,где нет т. A , B или С проведем через",
                           "полученные на ребрах точки прямые до пересечения пря-",
                           "мой PX с продолжением ребер нижней грани.",
                           "  Получим очередные точки сечения на ребрах куба.",
                           "  Через т. A проведем прямую S1S параллельную прямой  PX ."})
    lines.push_back(cp866_from_utf8(utf8));
  for (auto _ : state) {
    g->setviewport(4, 356, 630, 470, 1);
    g->clearviewport();
    g->setfillstyle(SOLID_FILL, GREEN);
    g->floodfill(6, 3, LIGHTMAGENTA);
    g->setcolor(LIGHTMAGENTA);
    g->rectangle(0, 0, 626, 114);
    g->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
    g->setcolor(WHITE);
    const int h = g->textheight(cp866_from_utf8("Кл"));
    int y = 4;
    for (const std::string& text : lines) {
      g->outtextxy(20, y, text);
      y += h;
    }
    g->setviewport(4, 10, 630, 350, 1);
    benchmark::DoNotOptimize(g->pixels().data());
  }
}
BENCHMARK(BM_PanelPage);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
