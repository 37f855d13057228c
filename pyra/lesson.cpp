// What the tetrahedron program gives its lessons: the tetrahedron drawn, and the pupil's
// points placed in space by rel3 with its snapping.
//
// Depends on: pyra.h (task_screen, rel3, the figure's tables), the foundation's lesson and
// geometry, the planner.
#include <algorithm>
#include <cmath>

#include "pyra/pyra.h"

namespace pyra {

namespace {

constexpr double kNear = 2;  // how far off an edge line the placement still takes a point in

// Each face's outline in the projection, by face colour.
struct outline {
  int colour;
  point corner[3];
};
const outline outlines[] = {
    {LIGHTBLUE, {s, v[3], v[2]}},
    {GREEN, {s, v[2], v[1]}},
    {MAGENTA, {s, v[1], v[3]}},
    {RED, {v[1], v[2], v[3]}},
};

double side(point a, point b, point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Within kNear pixels above or below the edge a-b, inside its x range: the placement's
// edge test.
bool near_edge(point p, point a, point b) {
  if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) return false;
  if (a.x == b.x) return std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
  const double y = ury(p.x, a.x, a.y, b.x, b.y);
  return y - kNear <= p.y && p.y <= y + kNear;
}

bool on_outline(point p, const outline& o) {
  const double d0 = side(o.corner[0], o.corner[1], p);
  const double d1 = side(o.corner[1], o.corner[2], p);
  const double d2 = side(o.corner[2], o.corner[0], p);
  const bool inside = (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
  return inside || near_edge(p, o.corner[0], o.corner[1]) || near_edge(p, o.corner[1], o.corner[2]) ||
         near_edge(p, o.corner[2], o.corner[0]);
}

}  // namespace

// The tip on the face of that colour when it lies on its outline; then placed in space as
// rel3 places a chosen point, the program's globals left as they were.
bool place(point tip, int colour, construct::vec3* at) {
  const outline* o = nullptr;
  for (const outline& f : outlines) {
    if (f.colour == colour) o = &f;
  }
  if (!o || !on_outline(tip, *o)) return false;
  const point kept_a = point_a[0], kept_1a = point1_a[0];
  const pttype kept_p3 = p3[0];
  int kept_col[3];
  std::copy(col1, col1 + 3, kept_col);
  point_a[0] = tip;
  col1[0] = colour;
  col1[1] = col1[2] = -1;  // no face: rel3 leaves them alone
  rel3();
  *at = {p3[0].x, p3[0].y, p3[0].z};
  point_a[0] = kept_a;
  point1_a[0] = kept_1a;
  p3[0] = kept_p3;
  std::copy(kept_col, kept_col + 3, col1);
  return true;
}

void draw_tetrahedron() { tetr(); }

}  // namespace pyra
