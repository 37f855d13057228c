// The steps of a section that both figure programs take alike; see section.h.
//
// Depends on: geometry.h, keyboard.h, the graphics interface.
#include "foundation/section.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/keyboard.h"

namespace found {

// Names the points, finds the trace and hatches the section, in that order, since section_trace
// takes the indices set here. With im 1, i1 is 0 and i2 is 2. flood needs a closed GREEN outline
// already on the screen, hatch only the corners.
void name_abc(const pttype* p3, int* im, int* i1, int* i2) {
  const double h = std::max({p3[0].y, p3[1].y, p3[2].y});
  for (int i = 0; i < 3; ++i) {
    if (p3[i].y == h) *im = i;
  }
  *i1 = *im == 0 ? 1 : 0;
  *i2 = *im == 2 ? 1 : 2;
}

// A line and its base projection share an upright plane, so they cross where the line reaches the
// base.
void section_trace(const point* pa, const point* pb, int im, int i1, int i2, point* px, point* p) {
  *px = cross(pa[im], pa[i1], pb[im], pb[i1]);
  *p = cross(pa[im], pa[i2], pb[im], pb[i2]);
}

void flood(const point* pa) {
  setfillstyle(HATCH_FILL, LIGHTBLUE);
  // The centroid seeds the fill because it lies inside a convex section.
  const int x = trunc_int((pa[0].x + pa[1].x + pa[2].x) / 3);
  const int y = trunc_int((pa[0].y + pa[1].y + pa[2].y) / 3);
  mask_keyboard();
  floodfill(x, y, GREEN);
  unmask_keyboard();
}

void hatch(std::span<const point> corners) {
  std::vector<pointtype> poly;
  for (const point& c : corners) poly.push_back({static_cast<std::int16_t>(trunc_int(c.x)), static_cast<std::int16_t>(trunc_int(c.y))});
  setfillstyle(HATCH_FILL, LIGHTBLUE);
  setcolor(BLACK);
  mask_keyboard();
  fillpoly(static_cast<int>(poly.size()), poly.data());
  unmask_keyboard();
}

}  // namespace found
