// The cube program's main: graphics and the keyboard handler set up, then the three preset
// tasks in order, each from the bare cube through the face cursor, the points in space and
// the section trace to its own construction, and the normal end. In a lesson the pupil's
// sections instead (lesson.cpp), in an exercise the pupil's own constructions.
//
// Depends on: hexa.h (every module), the foundation, the platform interface.
#include <cmath>

#include "hexa/hexa.h"

namespace hexa {

pttype p3[3];
point point_a[3];
point point1_a[3];
int im, i1, i2;
point px, p;
int grn_d[3];

// The preset tasks: where the cursor goes for each point, and on which face ('1' front,
// '2' left, '3' top, '4' right, '5' bottom, '6' back).
const pointtype pnt0[3][3] = {
    {{300, 150}, {280, 237}, {360, 260}},
    {{380, 175}, {290, 205}, {340, 225}},
    {{315, 190}, {295, 210}, {340, 240}},
};
const int grn[3][3] = {
    {'3', '1', '5'},
    {'4', '2', '1'},
    {'6', '2', '5'},
};

namespace {
void (*const demos[3])() = {demo0, demo1, demo2};

}  // namespace

void lift(const point* kur, const int* col1) {
  point point[3], point1[3];
  for (int i = 0; i < 3; ++i) point[i] = {kur[i].x - 270, 270 - kur[i].y};
  set_pnt(point, col1);
  for (int i = 0; i < 3; ++i) {
    point1[i] = {p3[i].x + p3[i].z / std::sqrt(2), p3[i].z / std::sqrt(2)};
  }
  abs_k(point_a, point);
  abs_k(point1_a, point1);

  name_abc(p3, &im, &i1, &i2);
}

void trace_points() { section_trace(point_a, point1_a, im, i1, i2, &px, &p); }

void task_screen() {
  setviewport(0, 0, 639, 479, 1);
  cleardevice();
  setbkcolor(BLACK);
  clboard();
  setcolor(RED);
  rectangle(4, 10, 630, 350);
  setviewport(4, 10, 630, 350, 1);
  setcolor(WHITE);
  kub(kb);
  setviewport(4, 10, 630, 350, 0);
  tkey();
  setviewport(4, 10, 630, 350, 1);
  ftxt1();
  icon1();
}

void main() {
  int graphdriver = VGA, graphmode = VGAHI, errorcod;

  registerbgifont(triplex_font);
  registerbgifont(sansserif_font);
  initgraph(&graphdriver, &graphmode, "");
  errorcod = graphresult();
  if (errorcod != grOk) {
    printf("ошибка графики%s\n", grapherrormsg(errorcod));
    exit(1);
  }
  newint_prepare();
  if (lesson_mode()) lesson_keys_install();
  oldvect = getvect(9);
  setvect(9, newint);
  if (lesson_mode()) {
    if (exercise_mode()) exercise();
    else lesson();
    setvect(9, oldvect);
    closegraph();
    return;
  }

  for (int ind = 0; ind < 3; ++ind) {
    pointtype pnt_d[3];
    point kur[3];
    int col1[3];

    for (int j = 0; j < 3; ++j) {
      pnt_d[j] = pnt0[ind][j];
      grn_d[j] = grn[ind][j];
    }
    task_screen();

    double a = fig.cursor_tip.x, b = fig.cursor_tip.y;
    kursor(kur, &a, &b, fig.cursor_tip.x - 14, fig.cursor_tip.y - 14, col1, pnt_d, grn_d);

    setcolor(CYAN);
    lift(kur, col1);

    ftxt_p();
    delay(500);
    icon2();
    delay(1000);
    tkey1();
    ftxt2();
    delay(1000);

    // The plumb lines, then the two trace points and the lines from A to them.
    setcolor(CYAN);
    for (int i = 0; i < 3; ++i) pline(point_a[i], point1_a[i]);
    trace_points();
    pline(point_a[im], px);
    pline(point1_a[im], px);
    pline(point_a[im], p);
    pline(point1_a[im], p);

    setcolor(GREEN);
    demos[ind]();
    clboard();

    clboard();
    tkey1();
    txtesc();
    delay(600);
    clboard();
  }
  setvect(9, oldvect);
  closegraph();
}

}  // namespace hexa
