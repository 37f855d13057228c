// A lesson on the figure: the bare figure and the legend as a preset task begins, the
// pupil's three points, the construction, and the closing box: F8 starts a new section on
// the same figure, F10 ends the lessons. Other keys mean nothing there.
//
// Depends on: lesson.h, lesson_keys.h, panel.h (prompt boxes), keyboard.h (clboard), the
// planner, the graphics and DOS interfaces.
#include "foundation/lesson.h"

#include "foundation/cursor.h"
#include "foundation/keyboard.h"
#include "foundation/lesson_keys.h"
#include "foundation/panel.h"

namespace found {

namespace {

// The chosen points' letters, as the presets write them, and the legend taken away.
void letters(const construct::plan& plan) {
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  mask_keyboard();
  for (int i : plan.given) {
    const construct::point_def& p = plan.points[static_cast<std::size_t>(i)];
    outtextxy(trunc_int(p.px.x + 5), trunc_int(p.px.y - 8), p.name.c_str());
  }
  unmask_keyboard();
  icon2();
  delay(500);
}

// The closing box, until F8 (true) or F10 (false).
bool another_section() {
  clboard();
  tkey1();
  txtesc();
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
  do {
    lesson_fig.task_screen();
    const construct::plan plan = choose_points();
    letters(plan);
    draw_construction(plan);
  } while (another_section());
}

}  // namespace found
