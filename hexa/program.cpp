// The cube program as its entries (main.cpp, the page) hand it to the platform: its main,
// its tables given to the foundation at start, and the resets a restart calls.
//
// Depends on: hexa.h (every global), foundation/start.h, the platform interface.
#include <algorithm>

#include "foundation/start.h"
#include "hexa/hexa.h"

namespace hexa {

void reset() {
  std::ranges::fill(p3, pttype{});
  std::ranges::fill(point_a, point{});
  std::ranges::fill(point1_a, point{});
  im = i1 = i2 = 0;
  px = p = {};
  std::ranges::fill(grn_d, 0);
  std::ranges::fill(sn, point{});
  std::ranges::fill(ssn, point{});
  std::ranges::fill(s, point{});
  std::ranges::fill(td, point{});
}

namespace {
void start() { start_figure(fig, lesson_fig); }
const reset_function resets[] = {reset, found::reset};
}  // namespace

const program_entry entry = {"hexa", main, start, resets, points_problem};

}  // namespace hexa
