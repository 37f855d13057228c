// The steps of a section that both figure programs take alike; see section.h.
//
// Depends on: geometry.h, keyboard.h, the graphics interface.
#include "foundation/section.h"

#include <algorithm>

#include "foundation/geometry.h"
#include "foundation/keyboard.h"

namespace found {

void name_abc(const pttype* p3, int* im, int* i1, int* i2) {
  const double h = std::max({p3[0].y, p3[1].y, p3[2].y});
  for (int i = 0; i < 3; ++i) {
    if (p3[i].y == h) *im = i;
  }
  *i1 = *im == 0 ? 1 : 0;
  *i2 = *im == 2 ? 1 : 2;
}

void section_trace(const point* pa, const point* pb, int im, int i1, int i2, point* px, point* p) {
  *px = cross(pa[im], pa[i1], pb[im], pb[i1]);
  *p = cross(pa[im], pa[i2], pb[im], pb[i2]);
}

void flood(const point* pa) { hatch(std::span<const point>(pa, 3)); }

void hatch(std::span<const point> corners) {
  setfillstyle(HATCH_FILL, LIGHTBLUE);
  double sx = 0, sy = 0;
  for (const point& c : corners) {
    sx += c.x;
    sy += c.y;
  }
  const auto n = static_cast<double>(corners.size());
  const int x = trunc_int(sx / n);
  const int y = trunc_int(sy / n);
  mask_keyboard();
  floodfill(x, y, GREEN);
  unmask_keyboard();
}

}  // namespace found
