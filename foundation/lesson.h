// Lesson mode in the figure programs: the pupil's face cursor and three points, the
// construction the planner returns drawn step by step in the package's style, and the
// closing box whose keys work: F8 a new section on the same figure, F10 back. Every screen
// names only keys that work there.
//
// Depends on: figure.h, the construction planner (construct/), the platform.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "construct/labels.h"
#include "construct/plan.h"
#include "foundation/found.h"

namespace found {

// What a figure program gives its lessons; each program defines its own and gives it at start.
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

// The running program's, as it gave it at start.
extern lesson_table lesson_fig;

// The pupil's keys: a chained keyboard handler takes every key the BIOS handler puts in its
// ring, with the Shift state at that moment (a scripted shift+right is over before the
// program reads the key); a held key's repeat that finds keys waiting is dropped. Installed
// below newint: call before newint goes into vector 9.
void lesson_keys_install();

// One lesson after another on the figure, until F10 (in the point choice, at a page or in
// a closing box). The first is on the points given with the run, when there are any.
void lesson();

// The judge of points given with the run (--points), as the point choice judges the pupil's:
// empty when they make a section on the figure, else why not, in one line. Asked while the
// options are read: it uses the figure's tables alone.
std::string points_problem(std::span<const lesson_point> points);

// The lesson's parts (lesson.cpp, lesson_choice.cpp, lesson_steps.cpp, lesson_pages.cpp).
// The bare figure, the lesson's instructions and the face legend: the point choice's screen.
void lesson_screen();
// The closing box at the top of the drawing: F8 a new section, F10 back to the menu.
void closing_box();
// The pupil's three points on the faces, until they give a plane: the plan for them;
// nothing when the pupil leaves with F10. Points given with the run come first, as the
// pupil's clicks, ENTER and digits would.
std::optional<construct::plan> choose_points(std::span<const lesson_point> given);
// The plan's construction, step by step with its pages, from the chosen points' letters to
// the section hatched (or outlined when thin), the figure and the labels redrawn over it;
// false when the pupil leaves the lessons meanwhile (F10).
bool draw_construction(const construct::plan& plan);
// A short page in the text panel (SANS_SERIF_FONT 2, as the construction's pages).
void short_page(std::span<const char* const> lines);
// A part of a construction's page (lesson_pages.cpp): written as a short page, with the
// presets' pause after it; and its end once its drawing is done, paced by the pupil or
// timed (--pace auto): true to go on, false when the pupil leaves the lessons (F10). The
// pupil's ← goes back a page by the machine's replay and does not return.
void show_page_part(const std::vector<std::string>& lines);
bool page_ends(const std::vector<std::string>& lines);

}  // namespace found
