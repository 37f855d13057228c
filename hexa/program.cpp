// The cube program as its entries (main.cpp, the page) hand it to the platform: its main,
// its tables given to the foundation at start, and the resets a restart calls.
//
// Depends on: hexa.h (every global), foundation/start.h, the platform interface.
#include <algorithm>
#include <iterator>

#include "foundation/start.h"
#include "hexa/hexa.h"

namespace hexa {

void reset() {
  std::fill(std::begin(p3), std::end(p3), pttype{});
  std::fill(std::begin(point_a), std::end(point_a), point{});
  std::fill(std::begin(point1_a), std::end(point1_a), point{});
  im = i1 = i2 = 0;
  px = p = {};
  std::fill(std::begin(grn_d), std::end(grn_d), 0);
  std::fill(std::begin(sn), std::end(sn), point{});
  std::fill(std::begin(ssn), std::end(ssn), point{});
  std::fill(std::begin(s), std::end(s), point{});
  std::fill(std::begin(td), std::end(td), point{});
}

namespace {
void start() { start_figure(fig, lesson_fig); }
const reset_function resets[] = {reset, found::reset};
}  // namespace

const program_entry entry = {"hexa", main, start, resets, points_problem};

}  // namespace hexa
