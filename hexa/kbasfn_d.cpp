// The chosen points lifted onto their faces in space, and the three preset section
// constructions with the hatched section and the cube redrawn over it.
//
// Depends on: hexa.h (the main loop's globals, the cube, the texts), the foundation's
// geometry and section steps, the graphics and DOS interfaces.
#include <cmath>
#include <cstdlib>

#include "hexa/hexa.h"

namespace hexa {

point sn[2], ssn[4], s[2], td[12];

namespace {

// A coordinate within one unit of an edge's value goes onto the edge exactly.
void snap(double& v, double e) {
  if (std::abs(trunc_int(v - e)) == 0) v = e;
}

// The cube's vertices as the edge lines are given to ppx.
constexpr point fll{270, 270}, flr{370, 270}, blr{405, 235}, bll{305, 235};
constexpr point ful{270, 170}, fur{370, 170}, bur{405, 135}, bul{305, 135};

// The section trace (through px and p) with an edge line.
point trace(point c, point d) { return cross(px, p, c, d); }

void label(double x, double y, const char* text) { outtextxy(trunc_int(x), trunc_int(y), text); }

}  // namespace

void set_pnt(const point* point2, const int* col2) {
  const double r2 = std::sqrt(2);
  const double D = 35 * r2;
  for (int i = 0; i < 3; ++i) {
    const double X = point2[i].x, Y = point2[i].y;
    pttype& q = p3[i];
    switch (col2[i]) {
      case LIGHTBLUE:  // front, z = 0
        q.x = X;
        q.y = Y;
        q.z = 0;
        break;
      case GREEN:  // left, x = 0
        q.z = r2 * X;
        snap(q.z, D);
        q.y = Y - X;
        q.x = 0;
        break;
      case MAGENTA:  // top, y = 100
        q.z = r2 * (Y - 100);
        snap(q.z, D);
        q.x = X - (Y - 100);
        q.y = 100;
        break;
      case RED:  // right, x = 100
        q.z = r2 * (X - 100);
        snap(q.z, D);
        q.y = Y - (X - 100);
        snap(q.y, 100);
        snap(q.y, 0);
        q.x = 100;
        break;
      case CYAN:  // bottom, y = 0
        q.z = r2 * Y;
        snap(q.z, D);
        q.x = X - Y;
        snap(q.x, 0);
        snap(q.x, 100);
        q.y = 0;
        break;
      case YELLOW:  // back, z = 35 * sqrt(2)
        q.y = Y - D / r2;
        snap(q.y, 100);
        snap(q.y, 0);
        q.x = X - D / r2;
        snap(q.x, 0);
        snap(q.x, 100);
        q.z = D;
        break;
      default:  // no face of the cube: the point stays as it was
        break;
    }
  }
}

parallel points0() {
  sn[0] = trace(fll, flr);
  sn[1] = trace(flr, blr);
  ssn[0] = trace(fll, bll);
  ssn[1] = trace(bll, blr);
  // The parallel to the trace through A, from window x 260 to x 450.
  parallel a{};
  a.c1 = flp(px.x, px.y, p.x, p.y, point_a[im].x, point_a[im].y);
  const double q = px.x - p.x, q1 = px.y - p.y;
  if (q != 0) {
    a.ca = q1 / q;
    a.m1 = {260, ur(a.ca, 260, a.c1)};
    a.m2 = {450, ur(a.ca, 450, a.c1)};
  } else {  // a vertical trace: the vertical through A, across the window
    a.m1 = {point_a[im].x, 0};
    a.m2 = {point_a[im].x, 340};
  }
  s[0] = cross(a.m1, a.m2, ful, bul);
  s[1] = cross(a.m1, a.m2, bul, bur);
  td[0] = cross(sn[0], {280, 237}, fll, ful);  // through B, the task's front-face point
  td[1] = cross(s[1], ssn[1], blr, bur);
  return a;
}

void points1() {
  ssn[0] = trace(fll, bll);
  ssn[1] = trace(fll, flr);
  ssn[2] = trace(bll, blr);
  ssn[3] = trace(flr, blr);
  td[0] = cross({290, 205}, ssn[0], fll, ful);  // through B, the task's left-face point
  td[1] = cross({290, 205}, ssn[0], bll, bul);
  td[4] = cross({380, 175}, ssn[3], flr, fur);  // through A, the task's right-face point
  td[3] = cross({380, 175}, ssn[3], fur, bur);
  td[2] = cross(td[1], ssn[2], bul, bur);
}

void points2() {
  sn[0] = trace(fll, bll);
  sn[1] = trace(bll, blr);
  ssn[0] = trace(fll, flr);
  ssn[1] = trace(flr, blr);
  td[0] = cross({295, 210}, sn[0], bll, bul);  // through B, the task's left-face point
}

// Task 0: A on the top face, B on the front face, C on the bottom face; a hexagon.
void demo0() {
  const parallel a = points0();
  lssnline(ssn[0], 270, 270);
  lssnline(ssn[1], 405, 235);
  delay(1000);
  setcolor(YELLOW);
  pline(ssn[0], ssn[1]);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  label(ssn[0].x - 8, ssn[0].y + 10, "PX");
  setcolor(GREEN);
  delay(800);
  ftxt5();
  delay(1000);
  setcolor(LIGHTMAGENTA);
  pline(a.m1, a.m2);  // S1S in the texts
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  if (s[0].x != 0) label(s[0].x - 8, s[0].y + 8, "S");
  if (s[1].x != 0) label(s[1].x + 8, s[1].y + 8, "S1");
  setcolor(GREEN);
  pline(sn[0], sn[1]);
  delay(1300);
  pline(s[0], s[1]);
  ftxt7();
  delay(1000);
  pline(sn[0], td[0]);
  delay(1000);
  pline(s[0], ssn[0]);
  delay(1000);
  ftxt11();
  delay(1300);
  pline(s[1], ssn[1]);
  delay(1000);
  pline(td[1], sn[1]);
  delay(1500);
  end();
  delay(1500);
}

// Task 1: A on the right face, B on the left face, C on the front face; a pentagon.
void demo1() {
  points1();
  lssnline(ssn[0], 270, 270);
  lssnline(ssn[1], 270, 270);
  lssnline(ssn[2], 305, 235);
  lssnline(ssn[3], 370, 270);
  delay(1110);
  ftxt10();
  delay(1000);
  setcolor(YELLOW);
  pline(ssn[2], ssn[3]);
  delay(500);
  setcolor(GREEN);
  pline(ssn[1], td[4]);
  delay(1000);
  pline(ssn[0], td[1]);
  pline(ssn[2], td[2]);
  delay(1000);
  pline(td[3], ssn[3]);
  delay(1000);
  ftxt37();
  delay(1000);
  delay(1000);
  pline(td[2], td[3]);
  delay(900);
  end();
  delay(1600);
}

// Task 2: A on the back face, B on the left face, C on the bottom face; the triangle that
// cuts off the back lower left corner.
void demo2() {
  points2();
  delay(1000);
  lssnline(ssn[0], 270, 270);
  lssnline(ssn[1], 405, 235);
  delay(1000);
  setcolor(YELLOW);
  pline(ssn[0], ssn[1]);
  pline(ssn[0], px);
  pline(ssn[0], p);
  delay(900);
  ftxt10();
  delay(1000);
  setcolor(GREEN);
  pline(sn[0], td[0]);
  delay(1000);
  pline(sn[1], td[0]);
  delay(1000);
  pline(sn[1], sn[0]);
  delay(1500);
  end();
  delay(1600);
}

void end() {
  flood(point_a);
  setcolor(WHITE);
  kub(kb);
  setcolor(GREEN);
}

}  // namespace hexa
