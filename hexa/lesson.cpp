// What the cube program gives its lessons: the cube drawn, and the pupil's points placed
// on the faces by set_pnt with its snapping.
//
// Depends on: hexa.h (set_pnt, the cube and its model), the foundation's lesson, the planner.
#include "hexa/hexa.h"

namespace hexa {

namespace {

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
  const construct::vec3 far = cube_model().vertices[2].at;  // the upper back right corner
  return within(q.x, far.x) && within(q.y, far.y) && within(q.z, far.z + 1e-9);
}

void draw_cube() { kub(kb); }

}  // namespace hexa
