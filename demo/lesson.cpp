// The launcher in a lesson: the title screens once, then the chooser answers the pupil:
// <-- and --> move the highlight as the animation draws it, the up and down arrows choose
// between a lesson and an exercise in the boxes at the top right, ENTER starts the
// highlighted figure's program in that mode, ESC asks whether to leave. When the figure
// program returns, the chooser comes back as it was left. Ctrl+C asks too: DOS's break
// check runs the confirmation.
//
// Depends on: demo.h (the screens, the chooser's drawing, the break keys), the platform.
#include <cstdint>

#include "demo/demo.h"

namespace demo {

namespace {

constexpr int kEnter = 13, kEsc = 27;
constexpr int kLeft = 0x4B, kRight = 0x4D, kUp = 0x48, kDown = 0x50;

// The mode boxes: "Урок" over "Упражнение", the chosen one lit as the chosen figure's label
// is, the arrows beside them in the figure arrows' colours, and their keys named under them.
const int mx1 = 460, mx2 = 590, my1 = 20, my2 = 52, mh = 26;

void modes(bool exercise) {
  static const std::int16_t up[6] = {425, 42, 445, 42, 435, 24};
  static const std::int16_t down[6] = {425, 56, 445, 56, 435, 74};
  setcolor(LIGHTRED);
  rectangle(mx1, my1, mx2, my1 + mh);
  rectangle(mx1, my2, mx2, my2 + mh);
  setfillstyle(SOLID_FILL, exercise ? LIGHTGRAY : YELLOW);
  floodfill(mx1 + 3, my1 + 3, LIGHTRED);
  setfillstyle(SOLID_FILL, exercise ? YELLOW : LIGHTGRAY);
  floodfill(mx1 + 3, my2 + 3, LIGHTRED);
  setcolor(LIGHTBLUE);
  setfillstyle(SOLID_FILL, exercise ? RED : GREEN);
  fillpoly(3, up);
  setfillstyle(SOLID_FILL, exercise ? GREEN : RED);
  fillpoly(3, down);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setcolor(BLUE);
  outtextxy(mx1 + 40, my1 + 2, "Урок");
  outtextxy(mx1 + 10, my2 + 2, "Упражнение");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(400, my2 + mh + 8, "РЕЖИМ - СТРЕЛКИ ВВЕРХ, ВНИЗ.");
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
}

// The pupil's choice on the chooser screen, starting from the figure chosen last.
turn choose(turn t) {
  bool exercise = exercise_mode();
  arrows(t);
  highlight(t);
  modes(exercise);
  setvect(0x23, newCB);
  for (;;) {
    if (!kbhit()) continue;  // kbhit lets time pass, and its break check catches Ctrl+C
    const int c = getch();
    if (c == kEnter) break;
    if (c == kEsc) {
      newCB();
      continue;
    }
    if (c != 0) continue;  // other keys mean nothing here
    const int scan = getch();
    if ((scan == kUp || scan == kDown) && exercise != (scan == kDown)) {
      exercise = scan == kDown;
      set_exercise_mode(exercise);
      modes(exercise);
      continue;
    }
    const turn next = scan == kLeft ? first_turn : scan == kRight ? tetra_turn : t;
    if (cube_turn(next) == cube_turn(t)) continue;
    t = next;
    arrows(t);
    highlight(t);
  }
  setvect(0x23, ref);
  return t;
}

}  // namespace

void lesson() {
  title_screens();
  turn t = first_turn;
  for (;;) {
    chooser_screen();
    t = choose(t);
    load(cube_turn(t) ? "hexa" : "pyra");
  }
}

}  // namespace demo
