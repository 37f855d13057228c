// The chooser screen: the cube and the tetrahedron with their labels, the hints, and the
// highlight that moves between the two figures by itself, every 500 ms, ending on the cube.
// Its keys are never read: every poll discards them, except Ctrl+C. (In a lesson the
// pupil moves the highlight: lesson.cpp.)
//
// Depends on: demo.h (start_graph, the break keys, the pass rules), the platform.
#include <cstdint>

#include "demo/demo.h"

namespace demo {

// Layout anchors of the labels and their boxes.
const int cy1 = 260, cy2 = 280, tx1 = 350, tx2 = 470;

void txt0() {
  outtextxy(180, cy1 + 25, "  КУБ");
  outtextxy(tx1 + 20, cy1 + 25, "ТЕТРАЭДР");
}

namespace {

void hints() {
  setcolor(LIGHTRED);
  rectangle(40, 370, 600, 427);
  setfillstyle(SOLID_FILL, CYAN);
  floodfill(180, 390, LIGHTRED);
  disable();
  setcolor(BLUE);
  outtextxy(50, 380, "  ПОСЛЕ ВЫБОРА ФИГУРЫ КЛАВИШЕЙ <--  ИЛИ -->.");
  outtextxy(50, 400, "  НАЖМИТЕ  ENTER.");
  int ls = textwidth(" НАЖМИТЕ ENTER.");
  setcolor(BROWN);
  outtextxy(50 + ls, 400, "      ВЫХОД-ESC.");
  enable();
}

void cube() {
  setcolor(RED);
  rectangle(160, 145, 250, 245);
  line(160, 145, 200, 125);
  line(250, 145, 290, 125);
  line(200, 125, 290, 125);
  line(290, 125, 290, 225);
  line(290, 225, 250, 245);
  setfillstyle(INTERLEAVE_FILL, WHITE);
  floodfill(165, 144, RED);
  setfillstyle(INTERLEAVE_FILL, BLUE);
  floodfill(255, 230, RED);
  setfillstyle(XHATCH_FILL, GREEN);
  floodfill(165, 150, RED);
}

// The back edge of the base is hidden, so it is not drawn.
void tetrahedron() {
  setcolor(RED);
  line(440, 123, 355, 220);
  line(355, 220, 400, 250);
  line(440, 123, 400, 250);
  line(440, 123, 485, 230);
  line(400, 250, 485, 230);
  setfillstyle(HATCH_FILL, LIGHTMAGENTA);
  floodfill(365, 220, RED);
  setfillstyle(HATCH_FILL, BLUE);
  floodfill(460, 190, RED);
}

}  // namespace

void arrows(turn t) {
  static const std::int16_t at[6] = {285, 295, 305, 285, 305, 305};
  static const std::int16_t bt[6] = {339, 295, 319, 285, 319, 305};
  setcolor(LIGHTBLUE);
  setfillstyle(SOLID_FILL, t.cl1);
  fillpoly(3, at);
  setfillstyle(SOLID_FILL, t.cl2);
  fillpoly(3, bt);
}

void highlight(turn t) {
  const bool cube_on = cube_turn(t);
  setfillstyle(SOLID_FILL, YELLOW);
  floodfill(cube_on ? 172 : 370, 282, LIGHTRED);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  floodfill(cube_on ? 370 : 172, 282, LIGHTRED);
  setcolor(BLUE);
  txt0();
}

namespace {

// One pass: the arrows, the highlighted label box, the labels the fills painted over.
void pass(turn t) {
  ctrl_c();
  arrows(t);
  ctrl_c();
  highlight(t);
  ctrl_c();
  delay(500);
}

}  // namespace

void chooser_screen() {
  start_graph();
  ctrl0_c();
  setbkcolor(LIGHTGRAY);
  setcolor(BLUE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  rectangle(2, 2, 637, 478);
  rectangle(4, 4, 635, 476);
  hints();
  ctrl_c();
  setcolor(MAGENTA);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
  outtextxy(110, 10, "КОРВЕЛИН ");
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setcolor(LIGHTRED);
  rectangle(160, cy2, 270, cy2 + 30);
  rectangle(tx1 + 15, cy2, tx2 + 5, cy2 + 30);
  cube();
  tetrahedron();
  ctrl_c();
  setcolor(BLUE);
  txt0();
}

int chooser() {
  chooser_screen();
  turn t = first_turn;
  do {
    pass(t);
    t = next_turn(t);
  } while (!run_over(t, inv_k));
  return t.num_k;
}

}  // namespace demo
