// Lesson mode in the figure programs: the pupil's face cursor and three points, the
// construction the planner returns drawn step by step in the package's style, and the
// closing box whose keys work: F8 a new section on the same figure, F10 back.
//
// Depends on: figure.h, the construction planner (construct/plan.h), the platform.
#pragma once

#include <span>

#include "construct/plan.h"
#include "foundation/found.h"

namespace found {

// What a figure program gives its lessons; each program defines its one `lesson_fig`.
struct lesson_table {
  // The bare figure, the key prompt, ftxt1 and the legend, as a preset task begins.
  void (*task_screen)();
  // ftxt1 alone: the instruction page put back after a refusal.
  void (*instructions)();
  // The figure's edges in the colour set (kub(kb), tetr()).
  void (*draw_figure)();
  // The tip (drawing-window pixels) on the face of that colour, placed in space by the
  // program's own placement routine with its snapping; false when the tip is not on that
  // face (outside its outline in the projection, beyond what the snapping takes in).
  bool (*place)(point tip, int colour, construct::vec3* at);
  // The figure as the planner sees it, in drawing-window pixels.
  const construct::model& (*model)();
};

extern const lesson_table lesson_fig;

// The pupil's keys: a chained keyboard handler takes every key the BIOS handler puts in its
// ring, with the Shift state at that moment (a scripted shift+right is over before the
// program reads the key). Installed below newint: call before newint goes into vector 9.
void lesson_keys_install();

// One lesson after another on the figure, until F10 in a closing box.
void lesson();

// The lesson's parts (lesson_choice.cpp, lesson_steps.cpp).
// The pupil's three points on the faces, until they give a plane: the plan for them.
construct::plan choose_points();
// The plan's construction, step by step with its pages, ended by the hatched section and
// the figure redrawn over it.
void draw_construction(const construct::plan& plan);
// A short page in the text panel (SANS_SERIF_FONT 2, as the construction's pages).
void short_page(std::span<const char* const> lines);

}  // namespace found
