// What the cube program gives its lessons: its first screen, the cube in the planner's
// terms, and the pupil's points placed on the faces by set_pnt with its snapping.
//
// Depends on: hexa.h (task_screen, set_pnt, the cube), the foundation's lesson, the planner.
#include <cmath>

#include "hexa/hexa.h"

namespace hexa {

namespace {

constexpr double kSide = 100;
const double kDepth = 35 * std::sqrt(2.0);  // the receding edges, in space

bool within(double v, double hi) { return v >= 0 && v <= hi; }

}  // namespace

// The tip onto the face of that colour as set_pnt places it; on the face when what it gives
// lies on the cube (the snapping has put the near-misses onto the edges).
bool place(point tip, int colour, construct::vec3* at) {
  bool known = false;
  for (const face_row& f : fig.faces) known = known || f.colour == colour;
  if (!known) return false;
  const point plane[3] = {{tip.x - 270, 270 - tip.y}, {}, {}};
  const int colours[3] = {colour, -1, -1};  // -1: no face, the other two stay as they are
  const pttype kept = p3[0];
  set_pnt(plane, colours);
  const pttype q = p3[0];
  p3[0] = kept;
  *at = {q.x, q.y, q.z};
  return within(q.x, kSide) && within(q.y, kSide) && within(q.z, kDepth + 1e-9);
}

void draw_cube() { kub(kb); }

const construct::model& cube_model() {
  static const construct::model figure = [] {
    const double r = 1 / std::sqrt(2.0);
    const construct::projection to_pixel{{270, 270}, {1, 0}, {0, -1}, {r, -r}};
    const double D = kDepth;
    const std::array<construct::vec3, 8> corners = {{
        {0, kSide, 0}, {kSide, kSide, 0}, {kSide, kSide, D}, {0, kSide, D},
        {0, 0, 0}, {kSide, 0, 0}, {kSide, 0, D}, {0, 0, D},
    }};
    return construct::cube(corners, to_pixel, {0, 0, 626, 340});
  }();
  return figure;
}

}  // namespace hexa
