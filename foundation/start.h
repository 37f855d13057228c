// What a figure program hands the foundation: its tables at start, and the reset of the
// foundation's globals for a restart.
//
// Depends on: figure.h, lesson.h.
#pragma once

#include "foundation/figure.h"
#include "foundation/lesson.h"

namespace found {

// Gives the foundation the running program's tables (copied into fig and lesson_fig); once,
// before the run's options are read, since the judge of --points reads the model.
void start_figure(const figure_table& table, const lesson_table& lesson);

// The foundation's globals back to their first values (the figure stays as given).
void reset();

// The files' own globals, for reset alone.
void reset_exit_box();       // keyboard.cpp
void reset_lesson_keys();    // lesson_keys.cpp
void reset_lesson_cursor();  // lesson_choice.cpp

}  // namespace found
