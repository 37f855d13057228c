// The tetrahedron: its screen tables, the drawing of the figure with the labels S and O,
// and the chosen points lifted into space: each point's height read off the screen by
// proportion against the apex (on a lateral edge, inside a lateral face, in the base
// plane), the choice among those by the point's face, and the two trace points.
//
// A space point (x, y, z) is drawn at (255 + x + z/sqrt2, 225 - y - z/sqrt2); so a pixel
// (X, Y) at height h stands over the base point (X, Y + h).
//
// Depends on: pyra.h (the main loop's globals), the foundation's geometry, masked sections
// and section trace, the graphics interface.
#include <cmath>

#include "pyra/pyra.h"

namespace pyra {

const point s = {331, 115};
const point v[5] = {{331, 115}, {435, 225}, {290, 280}, {255, 225}, {331, 239}};
const point m[3] = {{272.5, 252.5}, {362.5, 252.5}, {345, 225}};
const point vr1[2] = {{255, 225}, {290, 280}};
const point vr2[2] = {{255, 225}, {435, 225}};
const point vr3[2] = {{290, 280}, {435, 225}};

namespace {

constexpr double so = 124.0;  // the height of S

// The space position of the pixel (x, y) at height h.
pttype space(double x, double y, double h) {
  return {(x - 255) + (y + h) - 225, h, std::sqrt(2.0) * (225 - (y + h))};
}

// One of a lateral face's edge tests: the point lies on the line through `from` and `to`
// when its x is inside [lo, hi] and it is within 2 pixels of the line above or below.
// A lateral edge is given from S to its base vertex.
struct edge_test {
  point from, to;
  double lo, hi;
  bool lateral;
};

bool on_edge(point ap, const edge_test& e) {
  const double y = ury(ap.x, e.from.x, e.from.y, e.to.x, e.to.y);
  return e.lo <= ap.x && ap.x <= e.hi && y - 2 <= ap.y && ap.y <= y + 2;
}

// A lateral face: its colour, its edge tests in the order they are tried, and the median
// and base edge that place a point inside it.
struct lateral_face {
  int colour;
  edge_test tests[3];
  const point& mp;
  const point* vt;
};

const lateral_face faces[] = {
    {LIGHTBLUE,
     {{s, v[3], 255, 331, true}, {s, v[2], 290, 331, true}, {v[3], v[2], 255, 290, false}},
     m[0], vr1},
    {GREEN,
     {{s, v[2], 290, 331, true}, {s, v[1], 331, 435, true}, {v[1], v[2], 290, 435, false}},
     m[1], vr3},
    {MAGENTA,
     {{s, v[1], 331, 435, true}, {s, v[3], 255, 331, true}, {v[1], v[3], 255, 435, false}},
     m[2], vr2},
};

void place(int i, const lateral_face& f) {
  const point ap = point_a[i];
  for (const edge_test& e : f.tests) {
    if (!on_edge(ap, e)) continue;
    if (e.lateral) {
      // Only the space point goes onto the edge; the pixel stays where it was chosen.
      p3[i] = relx3(ap, e.to.x, e.to.y);
      point1_a[i] = {ap.x, ap.y + p3[i].y};
    } else {
      point_a[i].y = ury(ap.x, e.from.x, e.from.y, e.to.x, e.to.y);
      rlow_p3(point_a[i], i);
    }
    return;
  }
  relp3(ap, f.mp, i, f.vt);
}

}  // namespace

void tetr() {
  mask_keyboard();
  setcolor(WHITE);
  for (int i = 0; i <= 2; ++i) pline(v[i], v[i + 1]);
  for (int i = 0; i <= 1; ++i) pline(v[0], v[i + 2]);
  // The altitude S-O and the hidden back edge of the base.
  setlinestyle(CENTER_LINE, 0, NORM_WIDTH);
  pline(v[0], v[4]);
  pline(v[3], v[1]);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(333, 106, "S");
  outtextxy(333, 243, "O");
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  unmask_keyboard();
}

pttype relx3(point ap, double x1, double y1) {
  ap.y = ury(ap.x, x1, y1, s.x, s.y);
  const double l = dl(x1, y1, ap.x, ap.y);
  const double sm = dl(s.x, s.y, x1, y1);
  const double h = sm == 0 ? so : l * so / sm;
  return space(ap.x, ap.y, h);
}

void relp3(point ap, point mp, int ind, const point* vt) {
  const double c = flp(s.x, s.y, mp.x, mp.y, ap.x, ap.y);
  const double q = mp.x - s.x;
  const double q1 = mp.y - s.y;
  double h = so;
  if (q != 0) {
    const double tg = q1 / q;
    // A second point of the parallel to the median through ap, and where it meets the base.
    const point m2 = {ap.x + 10, ur(tg, ap.x + 10, c)};
    point f;
    ppx(&f, m2.x, m2.y, ap.x, ap.y, vt[0].x, vt[0].y, vt[1].x, vt[1].y);
    const double l = dl(f.x, f.y, ap.x, ap.y);
    const double sm = dl(s.x, s.y, mp.x, mp.y);
    h = l * so / sm;
  }
  point1_a[ind] = {ap.x, ap.y + h};
  p3[ind] = space(ap.x, ap.y, h);
}

void rlow_p3(point ap, int ind) {
  point1_a[ind] = ap;
  p3[ind] = space(ap.x, ap.y, 0);
}

void rel3() {
  for (int i = 0; i < 3; ++i) {
    if (col1[i] == RED) {  // the bottom face: in the base plane, no test
      rlow_p3(point_a[i], i);
      continue;
    }
    for (const lateral_face& f : faces) {
      if (f.colour == col1[i]) place(i, f);
    }
    // Any other colour names no face: the point keeps what it held.
  }
}

void px_x() { section_trace(point_a, point1_a, im, i1, i2, &px, &p); }

}  // namespace pyra
