// Lessons in the figure programs' tests: key scripts that walk the pupil's face cursor to
// chosen tips and fix them on their faces, and the hatch of a finished section read back
// against the polygon it must cover.
//
// Depends on: picture.h, the planner's plan (construct/plan.h), GoogleTest.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "construct/labels.h"
#include "construct/plan.h"
#include "tests/support/picture.h"
#include "tests/support/trace.h"

namespace korvelin::test {

// A tip in drawing-window pixels and the face digit typed for it.
struct chosen_tip {
  int x, y;
  char digit;
  bool operator==(const chosen_tip&) const = default;
};

// Script events from machine time *ms on, one every step_ms: arrows (4 pixels, then Shift
// for the last ones) from the tip `from` to each target, ENTER and its digit, then pause_ms
// before the next target. *ms is left after the last digit's pause; *from at the last tip.
std::string walk_to(std::vector<chosen_tip> targets, int* from_x, int* from_y, long* ms, long step_ms = 20,
                    long pause_ms = 2500);

// The plan for the tips as a lesson makes it: each tip put on its face by the lesson's
// placement (expected to be taken), planned with the figure's tolerance policy.
construct::plan plan_for(const construct::model& m, const std::vector<chosen_tip>& tips);

// A point of the drawing window.
struct window_px {
  double x, y;
};

// The hatch against a convex polygon (drawing-window pixels) on a screenshot: in the drawing
// window below the closing box, a spot farther than 3 pixels inside the polygon must show
// the hatch (LIGHTBLUE within its 7x7 block) unless that block meets a covered box (a
// label's), a pixel farther than 3 pixels outside must not be LIGHTBLUE. Returns how many
// spots break each rule.
struct hatch_fit {
  int inside_bare = 0;       // spots inside with no hatch
  int outside_hatched = 0;   // pixels outside in the hatch colour
  int inside_spots = 0;      // spots inside checked (0: the polygon is too thin to check)
};
hatch_fit fit_hatch(const Picture& p, const std::vector<window_px>& polygon,
                    std::span<const construct::box> covered = {});

// The plan's section polygon in drawing-window pixels.
std::vector<window_px> section_corners(const construct::plan& plan);
// Expects the hatch of the picture to fit the plan's polygon, with at least `spots` spots
// inside it to tell (a section seen almost edge-on has none).
void expect_hatch(const Picture& p, const construct::plan& plan, const std::string& what, int spots = 20,
                  std::span<const construct::box> covered = {});
// The background boxes of a lesson's labels for the plan (the figure's own letters fixed).
std::vector<construct::box> label_boxes(const construct::model& m, const construct::plan& plan,
                                        std::span<const construct::box> figure_letters);

// A whole lesson's keys: from the figure's start tip to the three tips from kLessonStartMs
// on, then F10 at kLessonEndMs.
inline constexpr long kLessonStartMs = 2000;  // the cursor is the pupil's by then
inline constexpr long kLessonEndMs = 400000;  // every construction is over by then
std::string lesson_keys(int start_x, int start_y, const std::vector<chosen_tip>& tips);

// A seeded script of hostile input from kLessonStartMs on: 400 random keys (arrows, ENTER,
// digits, Backspace, F8, F10, Ctrl+C, N, Pause, Shift held and let go ...) and clicks,
// most of them on the figure's box (screen pixels) so that some points are accepted, the
// others anywhere on the screen; then F10 and Y.
struct screen_box {
  int left, top, right, bottom;
};
std::string hostile_script(unsigned seed, screen_box figure);

// The marks a run drew on chosen points: each circle of radius 2, with the colour set then.
struct mark {
  int x, y, colour;
};
std::vector<mark> marks(const std::vector<Call>& trace);
// The marks still standing (not taken back) when the first section was hatched; empty when
// none was.
std::vector<mark> marks_at_hatch(const std::vector<Call>& trace);

// The tips as --points gives them: "F:X,Y;F:X,Y;F:X,Y", screen pixels.
std::string points_option(const std::vector<chosen_tip>& tips);

// The parts of the plan's pages, in order, as a lesson shows them in its text panel.
std::vector<std::vector<std::string>> shown_pages(const construct::plan& plan);

// A lesson paced by the pupil turned page by page: the i-th key (0 first) at turn_ms(from, i),
// →, Space and ENTER in turn, each with a shot of the page as it waits 1 ms before it.
inline constexpr long kTurnMs = 20000;  // longer than any page's drawing (internal projection's: 11.4 s)
constexpr long turn_ms(long from_ms, int i) { return from_ms + i * kTurnMs; }
std::string page_turns(long from_ms, int count);

// A seeded pupil who tries hard but errs: 24 tries of a click on the figure's box, ENTER
// and a face digit from 1 to faces, with Backspace, arrows, Ctrl+C and N, and keys that
// mean nothing in between (never F8, F10 or Esc); then F10 at kLessonEndMs.
std::string erring_pupil(unsigned seed, screen_box figure, int faces);

}  // namespace korvelin::test
