// A lesson on the figure: the bare figure, the lesson's instructions and the legend, the
// pupil's three points (the first time those given with the run, if any), the construction,
// and the closing box: F8 starts a new section on the same figure, F10 ends the lessons.
// Other keys mean nothing there, and no screen of a lesson says that any key goes on.
//
// Depends on: lesson.h, lesson_keys.h, panel.h (prompt boxes), cursor.h (the legend), the
// planner, the graphics and DOS interfaces.
#include "foundation/lesson.h"

#include "foundation/cursor.h"
#include "foundation/keyboard.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"

namespace found {

// Keys typed meanwhile wait for the point choice.
void lesson_screen() {
  setviewport(0, 0, 639, 479, 1);
  cleardevice();
  setbkcolor(BLACK);
  setcolor(RED);
  rectangle(4, 10, 630, 350);
  setviewport(4, 10, 630, 350, 1);
  setcolor(WHITE);
  lesson_fig.draw_figure();
  lesson_fig.instructions();
  icon1();
}

// Its frame is the small prompt box's, which the box naming F8 and F10 replaces.
void closing_box() {
  setcolor(LIGHTMAGENTA);
  rectangle(100, 13, 530, 50);
  txtesc();
}

namespace {

// The closing box, until F8 (true) or F10 (false).
bool another_section() {
  clboard();
  closing_box();
  forget_input();
  for (;;) {
    const pupil_input in = next_input();
    if (in.click || in.ch != 0) continue;
    if (in.scan == kScanF8) return true;
    if (in.scan == kScanF10) return false;
  }
}

}  // namespace

void lesson() {
  std::span<const lesson_point> given = lesson_points();
  do {
    lesson_screen();
    const std::optional<construct::plan> plan = choose_points(given);
    given = {};
    if (!plan || !draw_construction(*plan)) return;
  } while (another_section());
}

}  // namespace found
