// Lesson mode in the figure programs: the pupil's face cursor and three points, the
// construction the planner returns drawn step by step in the package's style, and the
// closing box whose keys work: F8 a new section on the same figure, F10 back. Every screen
// names only keys that work there.
//
// Depends on: figure.h, the construction planner (construct/), the platform.
#pragma once

#include <optional>
#include <span>

#include "construct/labels.h"
#include "construct/plan.h"
#include "foundation/found.h"

namespace found {

// What a figure program gives its lessons; each program defines its one `lesson_fig`.
struct lesson_table {
  // The lesson's instruction page: how to choose the points, with the figure's face digits.
  void (*instructions)();
  // The figure's edges in the colour set (kub(kb), tetr()), with the letters it writes.
  void (*draw_figure)();
  // The boxes of those letters (drawing-window pixels): no label of a lesson covers them.
  std::span<const construct::box> figure_letters;
  // The figure as the planner sees it, in drawing-window pixels.
  const construct::model& (*model)();
};

extern const lesson_table lesson_fig;

// The pupil's keys: a chained keyboard handler takes every key the BIOS handler puts in its
// ring, with the Shift state at that moment (a scripted shift+right is over before the
// program reads the key); a held key's repeat that finds keys waiting is dropped. Installed
// below newint: call before newint goes into vector 9.
void lesson_keys_install();

// One lesson after another on the figure, until F10 (in the point choice or a closing box).
void lesson();

// The lesson's parts (lesson_choice.cpp, lesson_steps.cpp).
// The pupil's three points on the faces, until they give a plane: the plan for them;
// nothing when the pupil leaves with F10.
std::optional<construct::plan> choose_points();
// The plan's construction, step by step with its pages, from the chosen points' letters to
// the section hatched (or outlined when thin), the figure and the labels redrawn over it.
void draw_construction(const construct::plan& plan);
// A short page in the text panel (SANS_SERIF_FONT 2, as the construction's pages).
void short_page(std::span<const char* const> lines);

}  // namespace found
