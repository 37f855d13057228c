// The launcher in a lesson: the title screens once, then the chooser answers the pupil:
// <-- and --> move the highlight as the animation draws it, ENTER starts the highlighted
// figure's program, ESC asks whether to leave. When the figure program returns, the
// chooser comes back. Ctrl+C asks too: DOS's break check runs the confirmation.
//
// Depends on: demo.h (the screens, the chooser's drawing, the break keys), the platform.
#include "demo/demo.h"

namespace demo {

namespace {

constexpr int kEnter = 13, kEsc = 27;
constexpr int kLeft = 0x4B, kRight = 0x4D;

// The pupil's choice on the chooser screen, starting from the figure chosen last.
turn choose(turn t) {
  arrows(t);
  highlight(t);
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
