// For the exercise's tests: a pupil who works the exercise with its tools only: a click
// where a click takes what the pupil means, else Tab to it and ENTER; P for a projection.
// A plan's step as the pupil's tool actions, from the pupil's elements at the plan's
// places. And the check that a page fills its template with values its slots can take
// (the layout test measures those).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "construct/exercise.h"
#include "construct/plan.h"

namespace construct::test {

// A pixel where a click takes the target, if there is one.
std::optional<pixel> click_point(const exercise& ex, const target& t);

// Takes the target as the pupil would: by a click, else Tab (until the focus stands on it)
// and ENTER. Nothing when Tab never reaches it.
std::optional<outcome> reach(exercise& ex, const target& t);

// The pupil's point at a place, the pupil's line along a plan's line (edges included).
std::optional<int> point_there(const exercise& ex, const vec3& at);
std::optional<int> line_there(const exercise& ex, const vec3& through, const vec3& dir);

// Whether the pupil's construction has the step's result (a point there, a line along it).
bool has_result(const exercise& ex, const plan& p, const step& s);
// Whether the step's inputs are in the pupil's construction.
bool has_inputs(const exercise& ex, const plan& p, const step& s);

// A plan's step as the pupil's actions: the targets to take in turn, then P for a plumb
// line. Nothing when an input is missing; no action for a step that yields nothing.
struct step_actions {
  std::vector<target> targets;
  bool project = false;
};
std::optional<step_actions> actions_for(const exercise& ex, const plan& p, const step& s);

// The plan's step taken with the tools; the outcomes of every action, in order. Empty when
// an input is missing or a target cannot be reached.
std::vector<outcome> take_step(exercise& ex, const plan& p, const step& s);

// What is wrong with a page the exercise shows, or an empty string.
std::string page_fault(const exercise_page& p);

}  // namespace construct::test
