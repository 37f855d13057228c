// The tetrahedron program's main: graphics, the keyboard and break handlers set up, then
// the three preset tasks in order, each from the bare figure through the face cursor, the
// points in space, A, B, C and the section trace to its own construction, and the normal
// end with the keyboard vector put back. In a lesson the pupil's sections instead
// (lesson.cpp), in an exercise the pupil's own constructions.
//
// Depends on: pyra.h (every module), the foundation, the platform interface.
#include "pyra/pyra.h"

namespace pyra {

point point_a[3];
point point1_a[3];
pttype p3[3];
int col1[3];
int im, i1, i2;
point px, p;
int grn_d[3];
interrupt_handler oldvect23;

const pointtype pnt0[3][3] = {
    {{349, 162}, {300, 195}, {357, 213}},
    {{312, 151}, {352, 190}, {306, 258}},
    {{345, 163}, {292, 193}, {305, 222}},
};
const int grn[3][3] = {
    {'3', '1', '2'},
    {'1', '3', '4'},
    {'3', '1', '2'},
};

namespace {

void (*const demos[3])() = {demo0, demo1, demo2};

void label(const point& a, const char* name) {
  outtextxy(trunc_int(a.x + 5), trunc_int(a.y - 8), name);
}

}  // namespace

void abc() { name_abc(p3, &im, &i1, &i2); }

void task_screen() {
  setviewport(0, 0, 639, 479, 1);
  cleardevice();
  setbkcolor(BLACK);
  clboard();
  setcolor(RED);
  rectangle(4, 10, 630, 350);
  setviewport(4, 10, 630, 350, 1);
  tkey1();
  setcolor(WHITE);
  tetr();
  setviewport(4, 10, 630, 350, 0);
  tkey();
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
  // The break keys must not end a lesson: the break vector does nothing. DOS puts the old
  // one back when the program ends.
  oldvect23 = getvect(0x23);
  setvect(0x23, newint23);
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

    for (int j = 0; j < 3; ++j) {
      pnt_d[j] = pnt0[ind][j];
      grn_d[j] = grn[ind][j];
    }
    task_screen();

    double a = fig.cursor_tip.x, b = fig.cursor_tip.y;
    kursor(kur, &a, &b, fig.cursor_tip.x - 14, fig.cursor_tip.y - 14, col1, pnt_d, grn_d);
    for (int i = 0; i < 3; ++i) point_a[i] = kur[i];
    rel3();

    abc();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    label(point_a[im], "A");
    label(point_a[i1], "B");
    label(point_a[i2], "C");

    icon2();
    delay(500);
    ftxt2();
    // The plumb lines, then the two trace points and the lines from A and its foot to them.
    setcolor(CYAN);
    for (int i = 0; i < 3; ++i) pline(point_a[i], point1_a[i]);
    delay(300);
    px_x();
    pline(point_a[im], px);
    pline(point1_a[im], px);
    pline(point_a[im], p);
    pline(point1_a[im], p);

    demos[ind]();
    tkey1();
    txtesc();
    delay(600);
  }
  setvect(9, oldvect);
  closegraph();
}

}  // namespace pyra
