// Benchmarks of the drawing hot paths, with a memset of the framebuffer as the yardstick in
// the same run: floodfill (solid and hatch) of the whole screen, fillpoly, lines, the face
// cursor's XOR putimage, and a page of text in the text panel. Also the lesson's planner on
// the preset tasks' points; the window's present is in present_bench.cpp.
// Run: build/bin/korvelin-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Depends on: platform/graphics/graphics.h, cp866.h, construct/plan.h, Google Benchmark.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "construct/plan.h"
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

// The planner, one triple per iteration, the three preset tasks in turn.
void plan_each(benchmark::State& state, const construct::model& m,
               const std::array<std::array<construct::face_point, 3>, 3>& tasks) {
  std::size_t k = 0;
  const construct::tolerance tol = construct::tolerance_for(m);
  for (auto _ : state) {
    const construct::plan p = construct::make_plan(m, tasks[k++ % tasks.size()], tol);
    benchmark::DoNotOptimize(p.polygon.data());
  }
}

const double r2 = std::sqrt(2.0);
const construct::projection kDrawing{{0, 0}, {1, 0}, {0, -1}, {1 / r2, -1 / r2}};
const construct::window_rect kWindow{0, 0, 626, 340};

void BM_plan_cube(benchmark::State& state) {
  const double d = 35 * r2;
  construct::projection pr = kDrawing;
  pr.origin = {270, 270};
  const construct::model m = construct::cube(
      {{{0, 100, 0}, {100, 100, 0}, {100, 100, d}, {0, 100, d}, {0, 0, 0}, {100, 0, 0}, {100, 0, d}, {0, 0, d}}}, pr,
      kWindow);
  plan_each(state, m,
            {{{{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}},
              {{{{100, 85, 10 * r2}, 4}, {{0, 45, 20 * r2}, 2}, {{70, 45, 0}, 1}}},
              {{{{10, 45, 35 * r2}, 6}, {{0, 35, 25 * r2}, 2}, {{40, 0, 30 * r2}, 5}}}}});
}
BENCHMARK(BM_plan_cube);

void BM_plan_tetrahedron(benchmark::State& state) {
  construct::projection pr = kDrawing;
  pr.origin = {255, 225};
  const construct::model m =
      construct::tetrahedron({90, 124, -14 * r2}, {{{180, 0, 0}, {90, 0, -55 * r2}, {0, 0, 0}}}, pr, kWindow);
  // A point from its pixel and its base projection's y, as the program lifts it.
  auto at = [](double x, double y, double base_y) {
    return construct::vec3{(x - 255) + base_y - 225, base_y - y, r2 * (225 - base_y)};
  };
  plan_each(state, m,
            {{{{{at(349, 162, 233.02), 3}, {at(300, 195, 249.43), 1}, {at(357, 213, 247.50), 2}}},
              {{{at(312, 151, 239.41), 1}, {at(352, 190, 229.45), 3}, {at(306, 258, 258), 4}}},
              {{{at(345, 163, 232.89), 3}, {at(292, 193, 241.72), 1}, {at(305, 222, 265.40), 2}}}}});
}
BENCHMARK(BM_plan_tetrahedron);

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
