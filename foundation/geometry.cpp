// Plane geometry helpers of both figure programs.
//
// Depends on: figure.h (the parallel test), the graphics interface.
#include "foundation/geometry.h"

#include <cmath>

#include "foundation/figure.h"

namespace found {

point* ppx(point* tx, double pa1, double pb1, double pa2, double pb2, double pa3, double pb3,
           double pa4, double pb4) {
  // Each line is held as dy * x - dx * y = b and the pair is solved by determinants. For (0, 0),
  // (2, 2) and (0, 2), (2, 0): b1 = 0, b2 = -4, d = -8, giving (1, 1).
  const double b1 = (pb2 - pb1) * pa1 - (pa2 - pa1) * pb1;
  const double b2 = (pb4 - pb3) * pa3 - (pa4 - pa3) * pb3;
  const double d = (pa2 - pa1) * (pb4 - pb3) - (pb2 - pb1) * (pa4 - pa3);
  // With parallel_below 0 the range test can never hold, so d == 0 needs its own test. A line
  // given by two equal points also ends here.
  if (d == 0 || (-fig.parallel_below < d && d < fig.parallel_below)) {
    *tx = {0, 0};
    return tx;
  }
  tx->x = ((pa2 - pa1) * b2 - (pa4 - pa3) * b1) / d;
  tx->y = ((pb2 - pb1) * b2 - (pb4 - pb3) * b1) / d;
  return tx;
}

point cross(point a, point b, point c, point d) {
  point r;
  ppx(&r, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
  return r;
}

double flp(double x1, double y1, double x2, double y2, double x0, double y0) {
  const double w = y2 - y1;
  const double w1 = x2 - x1;
  if (w1 == 0) return 0;
  // For (0, 0), (2, 4) and (3, 10): k = 2 and the intercept is 10 - 3 * 2 = 4.
  const double k = w / w1;
  return y0 - x0 * k;
}

double ur(double a, double x1, double b) { return a * x1 + b; }

double ury(double xp, double xt1, double yt1, double xt2, double yt2) {
  if (xt2 == xt1) return 0;
  return ((xp - xt1) * (yt2 - yt1)) / (xt2 - xt1) + yt1;
}

double dl(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

void pline(const point& a, const point& b) {
  line(trunc_int(a.x), trunc_int(a.y), trunc_int(b.x), trunc_int(b.y));
}

void lssnline(point sx, double wx, double wy) {
  setcolor(WHITE);
  setlinestyle(CENTER_LINE, 0, NORM_WIDTH);
  line(trunc_int(sx.x), trunc_int(sx.y), trunc_int(wx), trunc_int(wy));
  // Later lines, pline's included, take the current style, so it is set back to solid.
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

}  // namespace found
