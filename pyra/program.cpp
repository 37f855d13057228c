// The tetrahedron program as its entries (main.cpp, the page) hand it to the platform: its
// main, its tables given to the foundation at start, and the resets a restart calls.
//
// Depends on: pyra.h (every global), foundation/start.h, the platform interface.
#include <algorithm>

#include "foundation/start.h"
#include "pyra/pyra.h"

namespace pyra {

void reset() {
  std::ranges::fill(point_a, point{});
  std::ranges::fill(point1_a, point{});
  std::ranges::fill(p3, pttype{});
  std::ranges::fill(col1, 0);
  im = i1 = i2 = 0;
  px = p = {};
  oldvect23 = nullptr;
  std::ranges::fill(grn_d, 0);
  std::ranges::fill(sn, point{});
  std::ranges::fill(ssn, point{});
  std::ranges::fill(td, point{});
}

namespace {
void start() { start_figure(fig, lesson_fig); }
const reset_function resets[] = {reset, found::reset};
}  // namespace

const program_entry entry = {"pyra", main, start, resets, points_problem};

}  // namespace pyra
