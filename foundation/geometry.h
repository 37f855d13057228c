// Plane geometry over `point`: the intersection of two lines, the intercept of a parallel,
// the y of a line at an x, a distance, and the dashed auxiliary line. Lines are unbounded
// and given by two of their points (or by slope and intercept). No state.
//
// Depends on: figure.h (ppx's parallel test differs by program), the graphics interface
// (lssnline only).
#pragma once

#include "foundation/found.h"

namespace found {

// The intersection of the line through (pa1, pb1), (pa2, pb2) with the line through
// (pa3, pb3), (pa4, pb4), written to *tx; (0, 0) when the lines are parallel. Returns tx.
point* ppx(point* tx, double pa1, double pb1, double pa2, double pb2, double pa3, double pb3,
           double pa4, double pb4);

// ppx over points: the intersection of the line through a and b with the line through c
// and d; (0, 0) when they are parallel.
point cross(point a, point b, point c, point d);

// The intercept c of y = k*x + c through (x0, y0), parallel to the line through (x1, y1) and
// (x2, y2); 0 when that line is vertical (x2 == x1).
double flp(double x1, double y1, double x2, double y2, double x0, double y0);

// a*x1 + b: the y at x1 of the line with slope a and intercept b.
double ur(double a, double x1, double b);

// The y at xp of the line through (xt1, yt1), (xt2, yt2); 0 for a vertical line, which has
// no single y there.
double ury(double xp, double xt1, double yt1, double xt2, double yt2);

// The distance between two points.
double dl(double x1, double y1, double x2, double y2);

// The line between two points, their coordinates truncated.
void pline(const point& a, const point& b);

// An auxiliary line from sx to (wx, wy): WHITE, centre-line style. Leaves the colour WHITE
// and the line style solid.
void lssnline(point sx, double wx, double wy);

}  // namespace found
