// Exercises in the figure programs' tests: a pupil who works an exercise by a key script.
// Each action is taken here on the planner's exercise, as the program takes it, and written
// into the script at its machine time: clicks at whole screen pixels (a pixel of the
// drawing window plus (4, 10)), Tab, Shift+Tab, ENTER, P, H and Backspace. The pages the
// program must show follow, one for each action that changed it.
//
// Depends on: pupil.h (the plan's steps as the tools' actions), the planner's exercise.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "construct/exercise.h"
#include "construct/plan.h"

namespace korvelin::test {

class exercise_script {
 public:
  // Between two actions; after a hint, whose page stands a second before its step is drawn.
  static constexpr long kStepMs = 300, kHintMs = 1500;

  exercise_script(const construct::exercise& ex, long start_ms);

  // Takes the target as a pupil would: a click at a whole pixel where a click takes it, else
  // Tab until the focus stands on it and ENTER. Nothing when neither reaches it.
  std::optional<construct::outcome> take(const construct::target& t);
  // A click at a whole pixel of the drawing window.
  construct::outcome click(int x, int y);
  // "tab", "shift+tab", "enter", "p", "h" or "backspace"; the next action after_ms later
  // (by default kStepMs, kHintMs after a hint).
  construct::outcome key(const std::string& name, long after_ms = -1);
  // The plan's step with the tools (pupil.h's actions); false when a target cannot be
  // reached or an input is missing.
  bool step(const construct::plan& p, const construct::step& s);
  // The plan's steps that the construction still lacks, each with the tools, else by a hint,
  // until the section is done; false when it never is.
  bool finish(const construct::plan& p);

  const construct::exercise& ex() const { return ex_; }
  const std::string& script() const { return script_; }
  long ms() const { return ms_; }
  // Script events at the next action's time, then ms later.
  void add(const std::string& what, long after_ms);
  // The pages shown, in order.
  const std::vector<construct::exercise_page>& pages() const { return pages_; }

  // What the actions did, counted from each one's outcome (not from the exercise's own
  // counts, which the summary shows).
  struct tally {
    int drawn = 0, hinted = 0, undone = 0;
    std::array<int, construct::kMistakeKinds> refused{};
  };
  const tally& did() const { return did_; }

 private:
  construct::outcome done(const construct::outcome& o);

  construct::exercise ex_;
  long ms_;
  std::string script_;
  std::vector<construct::exercise_page> pages_;
  tally did_;
};

// The script after one mistake of the kind, found by trying actions on copies of it: a
// click on nothing, a line through two known points of no common plane, P from a point of
// the base, a parallel through a point to a line of no common plane, a skew crossing
// clicked. Nothing when no such action is found.
std::optional<exercise_script> with_mistake(const exercise_script& s, construct::mistake kind);

}  // namespace korvelin::test
