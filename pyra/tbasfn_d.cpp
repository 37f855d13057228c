// The three preset section constructions of the tetrahedron, each a fixed script for its
// task: the trace cut with the base edge lines, the lines in the faces through the task's
// points to the lateral edges, the section's sides, and at the end the section hatched and
// the figure redrawn over it.
//
// Depends on: pyra.h (the main loop's globals, the figure, the texts), the foundation's
// geometry and section steps, the graphics and DOS interfaces.
#include "pyra/pyra.h"

namespace pyra {

point sn[2], ssn[3], td[6];

namespace {

// The section trace (through px and p) with an edge line.
point trace(point c, point d) { return cross(px, p, c, d); }

// The trace from a to b in YELLOW, named "PX" below and left of `at`.
void draw_trace(const point& a, const point& b, const point& at) {
  setcolor(YELLOW);
  pline(a, b);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(trunc_int(at.x - 6), trunc_int(at.y + 10), "PX");
}

}  // namespace

// Task 0: A on the back face, B on the left, C on the right; a quadrilateral.
void sect0() {
  sn[0] = trace(v[2], v[3]);
  sn[1] = trace(v[2], v[1]);
  ssn[0] = trace(v[3], v[1]);
  td[0] = cross(sn[0], {300, 195}, v[3], s);  // through B
  td[1] = cross(sn[1], {357, 213}, v[1], s);  // through C
}

void demo0() {
  clboard();
  sect0();
  lssnline(ssn[0], 435, 225);  // the back edge of the base out to the trace
  draw_trace(px, ssn[0], px);
  delay(800);
  ftxt10();
  setcolor(GREEN);
  pline(sn[0], sn[1]);
  delay(800);
  pline(sn[0], td[0]);
  delay(800);
  pline(sn[1], td[1]);
  delay(800);
  // The back face's line runs from the trace through td[1] and A to td[0].
  pline(ssn[0], td[0]);
  delay(800);
  end();
  delay(1500);
}

// Task 1: A on the left face, B on the back, C on the bottom; a triangle.
void sect1() {
  sn[1] = trace(v[3], v[1]);
  sn[0] = trace(v[2], v[3]);
  ssn[0] = trace(v[1], v[2]);
  // Both face lines meet the edge S-v3 in the same vertex.
  td[1] = cross(sn[1], {352, 190}, v[3], s);  // through B
  td[0] = cross(sn[0], {312, 151}, v[3], s);  // through A
}

void demo1() {
  sect1();
  lssnline(ssn[0], 290, 280);  // the edge v1-v2 beyond v2 to the trace
  draw_trace(sn[1], ssn[0], ssn[0]);
  delay(800);
  clboard();
  ftxt10();
  setcolor(GREEN);
  pline(sn[0], sn[1]);
  delay(800);
  pline(sn[0], td[0]);
  delay(800);
  pline(sn[1], td[1]);
  delay(1000);
  end();
  delay(1500);
}

// Task 2: A on the back face, B on the left, C on the right; the trace misses the base and
// the section is a triangle with a vertex on each lateral edge. The vertex on S-v2 is where
// the left and right face lines cross; it is not computed.
void sect2() {
  ssn[0] = trace(v[2], v[3]);
  ssn[1] = trace(v[2], v[1]);
  ssn[2] = trace(v[3], v[1]);
  td[0] = cross(ssn[0], {292, 193}, v[3], s);  // through B
  td[1] = cross(ssn[1], {305, 222}, v[1], s);  // through C
}

void demo2() {
  clboard();
  sect2();
  // The three base edges out to the trace.
  lssnline(ssn[0], 290, 280);
  lssnline(ssn[1], 290, 280);
  lssnline(ssn[2], 255, 225);
  draw_trace(ssn[2], ssn[0], ssn[2]);
  delay(500);
  ftxt10();
  setcolor(GREEN);
  delay(600);
  pline(ssn[0], td[0]);
  delay(800);
  pline(ssn[1], td[1]);
  delay(800);
  pline(ssn[2], td[1]);
  delay(800);
  end();
  delay(1600);
}

void end() {
  flood(point_a);
  setcolor(WHITE);
  tetr();
  setcolor(GREEN);
}

}  // namespace pyra
