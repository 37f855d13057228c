// The planner's tolerance policy for a figure; see tolerance.h.
//
// Depends on: tolerance.h, space.h.
#include "construct/tolerance.h"

#include <algorithm>

#include "construct/space.h"

namespace construct {

tolerance tolerance_for(const model& m) {
  double size = 1;
  for (const known_point& a : m.vertices) {
    for (const known_point& b : m.vertices) size = std::max(size, distance(a.at, b.at));
  }
  tolerance t;
  t.on = 1e-6 * size;
  t.meet = 10 * t.on;
  return t;
}

}  // namespace construct
