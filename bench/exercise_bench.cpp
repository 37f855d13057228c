// Benchmarks of exercise mode's check: one pupil's click judged, halfway through the preset
// tasks' first construction of each figure (the programs' own models): a click at the
// picture crossing of two skew lines (found, checked in space, refused with its page), and
// a click at a crossing that meets (marked, then taken back by Backspace).
// Run: build/bin/korvelin-bench --benchmark_filter=BM_exercise --benchmark_repetitions=5
//      --benchmark_report_aggregates_only=true
//
// Depends on: construct/exercise.h, hexa/model.h, pyra/model.h, Google Benchmark.
#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

#include "construct/exercise.h"
#include "hexa/model.h"
#include "pyra/model.h"

namespace korvelin {
namespace {

using construct::exercise;

const double r2 = std::sqrt(2.0);

// The exercise of a task with half its plan's steps taken by hints.
exercise halfway(const construct::model& m, const std::array<construct::face_point, 3>& chosen) {
  const construct::tolerance tol = construct::tolerance_for(m);
  const construct::plan p = construct::make_plan(m, chosen, tol);
  exercise ex(m, p, tol);
  for (std::size_t i = 0; i < p.steps.size() / 2; ++i) ex.hint();
  return ex;
}

// The first crossing Tab reaches whose click gives the outcome wanted.
construct::pixel crossing_where(const exercise& ex, bool meets) {
  for (const construct::target& t : ex.cycle()) {
    if (t.kind != construct::target_kind::crossing) continue;
    const construct::pixel at = *ex.where(t);
    if (!(ex.resolve(at) == t)) continue;
    exercise copy = ex;
    const construct::outcome o = copy.click(at);
    if (meets ? o.what == construct::happened::drawn : o.error == construct::mistake::skew_crossing) return at;
  }
  throw std::logic_error("bench: no such crossing");
}

exercise cube_halfway() {
  return halfway(hexa::cube_model(), {{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}});
}

exercise tetra_halfway() {
  const auto at = [](double x, double y, double base_y) {
    return construct::vec3{(x - 255) + base_y - 225, base_y - y, r2 * (225 - base_y)};
  };
  return halfway(pyra::tetra_model(), {{{at(349, 162, 233.02), 3}, {at(300, 195, 249.43), 1}, {at(357, 213, 247.50), 2}}});
}

void skew_click(benchmark::State& state, exercise ex) {
  const construct::pixel at = crossing_where(ex, false);
  for (auto _ : state) benchmark::DoNotOptimize(ex.click(at));
}

void meet_click(benchmark::State& state, exercise ex) {
  const construct::pixel at = crossing_where(ex, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ex.click(at));
    benchmark::DoNotOptimize(ex.undo());
  }
}

void BM_exercise_skew_click_cube(benchmark::State& state) { skew_click(state, cube_halfway()); }
void BM_exercise_skew_click_tetrahedron(benchmark::State& state) { skew_click(state, tetra_halfway()); }
void BM_exercise_meet_click_and_undo_cube(benchmark::State& state) { meet_click(state, cube_halfway()); }
void BM_exercise_meet_click_and_undo_tetrahedron(benchmark::State& state) { meet_click(state, tetra_halfway()); }
BENCHMARK(BM_exercise_skew_click_cube);
BENCHMARK(BM_exercise_skew_click_tetrahedron);
BENCHMARK(BM_exercise_meet_click_and_undo_cube);
BENCHMARK(BM_exercise_meet_click_and_undo_tetrahedron);

}  // namespace
}  // namespace korvelin
