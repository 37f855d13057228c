// The figure given at start and the reset of the foundation's globals; see start.h.
//
// Depends on: start.h, keyboard.h (the handler's globals).
#include "foundation/start.h"

#include "foundation/keyboard.h"

namespace found {

figure_table fig{};
lesson_table lesson_fig{};

void start_figure(const figure_table& table, const lesson_table& lesson) {
  fig = table;
  lesson_fig = lesson;
}

void reset() {
  oldvect = nullptr;
  metka = 0;
  info = {};
  key_watch = nullptr;
  reset_exit_box();
  reset_lesson_keys();
  reset_lesson_cursor();
}

}  // namespace found
