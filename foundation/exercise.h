// Exercise mode in the figure programs: the pupil's three points chosen as in a lesson, then
// the section built by the pupil with the ruler's tools, each step judged by the planner's
// checks (construct/exercise.h) and drawn in the lesson's style; H a hint, Backspace a step
// back, F8 a new exercise on the same figure, F10 back, Esc asks whether to end the program.
// A line of keys above the drawing names the keys that work, the page under it the tools'.
//
// Depends on: lesson.h (the point choice, the lesson's screen), the planner's exercise, the
// platform.
#pragma once

#include <array>
#include <span>

#include "construct/exercise.h"
#include "foundation/found.h"

namespace found {

// One exercise after another on the figure, until F10 (in the point choice or the building).
// The first is on the points given with the run, when there are any.
void exercise();

// The exercise's parts (exercise_draw.cpp).
// What the drawing shows besides the exercise's own state.
struct exercise_view {
  std::array<int, 3> chosen_colour{};  // the face colours of the chosen points' marks
  bool thin = false;                   // the section seen nearly edge-on: outlined, not hatched
  std::array<int, 2> skew{-1, -1};     // a refused crossing of skew lines: the two lines,
                                       // shown with a plane of each
};

// The drawing window afresh: the figure, the pupil's lines (edges extended to the points on
// them beyond), the marks, the arrows and the labels, the selection and the focus; the two
// skew lines with their planes; once done, the section hatched under the labels.
void draw_exercise(const construct::exercise& ex, const exercise_view& v);

// A key and what it does, for the line of keys.
struct key_name {
  const char* key;
  const char* does;
};
// The line of keys above the drawing window: "key-what" one after the other, the keys in
// YELLOW. Returns with the drawing window as the viewport.
void key_line(std::span<const key_name> keys);

}  // namespace found
