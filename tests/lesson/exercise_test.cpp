// Whole exercises in both figure programs, by key scripts: the pupil chooses three points as
// in a lesson, then makes each mistake the tools can make (a click on nothing, a line of no
// common plane, P from a point of the base, a parallel of no common plane, a skew crossing
// clicked, its two planes shown), steps by clicks, Tab, Shift+Tab and ENTER, takes a step
// back, asks a hint and builds the section to its hatch and summary; F8 starts a new
// exercise, F10 leaves, Esc asks; a section seen nearly edge-on is outlined only. Every page
// the exercise shows comes in the program's trace, in order, and every screen names its
// keys; points given with --points are the pupil's, and the building starts on them at
// once; and a whole exercise through the installed command korvelin --exercise.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "construct/exercise_drawing.h"
#include "korvelin/graphics.h"
#include "tests/lesson/figures.h"
#include "tests/support/exercise_script.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"

namespace korvelin::test {
namespace {

constexpr construct::mistake kReachable[] = {
    construct::mistake::nothing_here,     construct::mistake::line_outside,  construct::mistake::projection_of_base,
    construct::mistake::parallel_outside, construct::mistake::skew_crossing,
};

class Exercise : public ::testing::TestWithParam<Figure> {
 protected:
  const Figure& fig() const { return GetParam(); }
  const construct::model& model() const { return fig().model(); }
  construct::plan plan() const { return plan_for(model(), fig().good); }
  ProgramRun run(const std::string& keys) const {
    return run_traced(fig().program, keys, {"--headless", "--fast", "--exercise"});
  }
  // The keys that choose the good points; *ms is left after them.
  std::string choose(long* ms) const {
    int x = fig().start_x, y = fig().start_y;
    *ms = kLessonStartMs;
    return walk_to(fig().good, &x, &y, ms);
  }
  // The pupil at the exercise on the good points, from *ms on.
  exercise_script pupil(long ms) const {
    return exercise_script(construct::exercise(model(), plan(), construct::tolerance_for(model())), ms);
  }
};

// The index of the trace after the page's lines, written one after the other at the text
// panel's margin from index `from` on; -1 when they are not.
long page_in(const std::vector<Call>& trace, const construct::exercise_page& p, long from) {
  long at = from;
  for (const std::string& l : construct::page_lines(p)) {
    bool seen = false;
    for (; at < static_cast<long>(trace.size()) && !seen; ++at) {
      const std::string& c = trace[static_cast<std::size_t>(at)].call;
      seen = c.rfind("outtextxy 20 ", 0) == 0 && c.substr(c.find(' ', 13) + 1) == l;
    }
    if (!seen) return -1;
  }
  return at;
}

bool wrote(const ProgramRun& r, const std::string& part) {
  for (const Call& c : r.trace) {
    if (c.call.rfind("outtextxy ", 0) == 0 && c.call.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_P(Exercise, AWholeExerciseWithEachMistakeAStepBackAHintF8AndF10) {
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  // Tab twice and back once: the focus on the first of the cycle, drawn in LIGHTRED.
  s.key("tab");
  s.key("tab");
  s.key("shift+tab");
  const construct::target first = s.ex().cycle().front();
  ASSERT_EQ(s.ex().focus(), first);
  const construct::pixel focus = *s.ex().where(first);
  const long focus_ms = s.ms() - exercise_script::kStepMs;
  for (const construct::mistake kind : kReachable) {
    const std::optional<exercise_script> next = with_mistake(s, kind);
    ASSERT_TRUE(next) << "a mistake of kind " << static_cast<int>(kind);
    s = *next;
  }
  const long skew_ms = s.ms() - exercise_script::kStepMs;
  // The plan's first step by the pupil, then taken back.
  const construct::plan p = plan();
  const int steps = s.ex().steps();
  ASSERT_TRUE(s.step(p, p.steps.front()));
  ASSERT_EQ(s.ex().steps(), steps + 1);
  s.key("backspace");
  ASSERT_EQ(s.ex().steps(), steps);
  s.key("h");
  ASSERT_TRUE(s.finish(p));
  s.add("shot", 100);
  const long done_ms = s.ms() - 100;
  // Tab and Shift+Tab once done change nothing: the closing box stays.
  s.key("tab");
  s.key("shift+tab");
  s.add("shot", 100);
  const long tabbed_ms = s.ms() - 100;
  s.add("f8", 1000);
  const long f10 = s.ms();
  s.add("f10", 0);

  const ProgramRun r = run(choice + s.script());
  ASSERT_EQ(r.status, 0) << r.err;
  // Each mistake counted once, and the hint; lines parallel in space never cross in a
  // parallel projection's picture, so that kind stays at none.
  for (const construct::mistake kind : kReachable) EXPECT_EQ(s.ex().mistakes(kind), 1);
  EXPECT_EQ(s.ex().mistakes(construct::mistake::parallel_crossing), 0);
  EXPECT_GE(s.ex().hints(), 1);
  // The summary's figures (a page the program shows, below) are what the script did: the
  // steps drawn by clicks and keys or by hints less the one taken back, an H press for each
  // hint, each kind of refusal.
  int h_presses = 0;
  std::istringstream events(s.script());
  for (std::string e; events >> e;) h_presses += e.size() > 2 && e.compare(e.size() - 2, 2, ":h") == 0;
  const exercise_script::tally& did = s.did();
  EXPECT_EQ(did.hinted, h_presses);
  EXPECT_EQ(did.undone, 1);
  std::vector<std::string> figures = {std::to_string(did.drawn + did.hinted - did.undone), std::to_string(h_presses)};
  for (const int n : did.refused) figures.push_back(std::to_string(n));
  const auto summary = std::find_if(s.pages().begin(), s.pages().end(), [](const construct::exercise_page& pg) {
    return pg.id == construct::exercise_template::summary;
  });
  ASSERT_NE(summary, s.pages().end());
  EXPECT_EQ(std::vector<std::string>(summary->names.begin() + 1, summary->names.end()), figures);
  // Every page, in order.
  long at = 0;
  for (const construct::exercise_page& page : s.pages()) {
    const long next = page_in(r.trace, page, at);
    EXPECT_NE(next, -1) << "the page \"" << construct::page_lines(page).front() << "\"";
    if (next >= 0) at = next;
  }
  EXPECT_TRUE(wrote(r, "щелчок мимо - 1."));
  // The focus's box, the skew crossing's planes in thick lines.
  std::ostringstream box;
  box << "rectangle " << int(focus.x) - 4 << " " << int(focus.y) - 4 << " " << int(focus.x) + 4 << " "
      << int(focus.y) + 4;
  EXPECT_NE(find_call_between(r.trace, box.str(), focus_ms, focus_ms), -1) << box.str();
  EXPECT_NE(find_call_between(r.trace, "setlinestyle 0 0 3", skew_ms, skew_ms), -1);
  // The section hatched under the labels, the closing box over it.
  const std::vector<construct::label> labels = construct::exercise_labels(s.ex(), fig().letters);
  std::vector<construct::box> boxes;
  for (const construct::label& l : labels) boxes.push_back(l.back);
  expect_hatch(shot_at(r, done_ms), p, "the section built", 20, boxes);
  EXPECT_EQ(shot_at(r, done_ms), shot_at(r, tabbed_ms)) << "Tab once done";
  // F8: the lesson's screen and the point choice again, where F10 leaves at once.
  int instructions = 0;
  for (const Call& c : r.trace) instructions += c.call.find(fig().digits) != std::string::npos;
  EXPECT_EQ(instructions, 2);
  const long closed = find_call(r.trace, "closegraph");
  ASSERT_NE(closed, -1);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(closed)].ms, f10);
}

TEST_P(Exercise, ClicksWhileAHintIsDrawnActInTheirOrder) {
  // H, then clicks on the first two chosen points 300 ms apart while the hint's page stands
  // and its step is drawn: each acts at its own place, in order, once the hint is done (the
  // first selects, the second draws the line or says why not).
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  s.key("h", exercise_script::kStepMs);
  const std::size_t from = s.script().size();
  const long busy_until = s.ms() + exercise_script::kHintMs;
  for (const int i : {0, 1}) ASSERT_TRUE(s.take({construct::target_kind::point, i, -1}));
  std::istringstream taken(s.script().substr(from));
  for (std::string e; taken >> e;) {
    EXPECT_NE(e.find(":click:"), std::string::npos) << e;
    EXPECT_LT(std::stol(e), busy_until) << "a click while the hint is drawn: " << e;
  }
  ASSERT_TRUE(s.finish(plan()));
  s.add("f10", 0);
  const ProgramRun r = run(choice + s.script());
  ASSERT_EQ(r.status, 0) << r.err;
  long at = 0;
  for (const construct::exercise_page& page : s.pages()) {
    const long next = page_in(r.trace, page, at);
    EXPECT_NE(next, -1) << "the page \"" << construct::page_lines(page).front() << "\"";
    if (next >= 0) at = next;
  }
  EXPECT_EQ(s.pages().back().id, construct::exercise_template::summary);
}

TEST_P(Exercise, EveryScreenNamesItsKeys) {
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  const long building = s.ms();
  s.click(600, 20);  // nothing there
  ASSERT_TRUE(s.finish(plan()));
  s.add("f10", 0);
  const ProgramRun r = run(choice + s.script());
  ASSERT_EQ(r.status, 0) << r.err;
  // The line of keys above the drawing: in the point choice, while building, once done.
  const struct {
    const char* key;
    long from_ms, to_ms;
  } lines[] = {{"outtextxy 4 1 Backspace", 0, kLessonStartMs}, {"outtextxy 4 1 H", kLessonStartMs, building},
               {"outtextxy 4 1 F8", building, s.ms()}};
  for (const auto& l : lines) EXPECT_NE(find_call_between(r.trace, l.key, l.from_ms, l.to_ms), -1) << l.key;
  EXPECT_TRUE(wrote(r, "Esc"));
  EXPECT_TRUE(wrote(r, "F10"));
  // The opening names the tools, the pages after it name them under them; none says "any key".
  EXPECT_TRUE(wrote(r, "назад; Tab и ENTER выбирают с клавиатуры."));
  EXPECT_TRUE(wrote(r, construct::kToolsLine));
  EXPECT_FALSE(wrote(r, "ЛЮБАЯ КЛАВИША"));
  EXPECT_FALSE(wrote(r, "любую клавишу"));
  EXPECT_TRUE(wrote(r, "Строить новое сечение-клавиша")) << "the closing box names F8 and F10";
}

TEST_P(Exercise, ASeekBackToTheStartAfterAWholeExerciseRunsOnAsAFreshRun) {
  // Every global the exercise, the pupil's keys and the cursor leave behind is set back: from
  // the seek on, the run is a fresh one given only the keys after it.
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  ASSERT_TRUE(s.finish(plan()));
  const long from = s.ms() + 501;  // between two of the closing box's polls
  const std::string leave = std::to_string(from + 1000) + ":f10";
  const ProgramRun whole = run(choice + s.script() + leave);
  const ProgramRun fresh = run(leave);
  const ProgramRun r = run(choice + s.script() + std::to_string(from) + ":seek:0 " + leave);
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace, seeked_calls(whole.trace, fresh.trace, from, 0));
}

TEST_P(Exercise, F10LeavesWhileBuildingAndEscAsksFirst) {
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  s.key("h");
  const long esc = s.ms();
  s.add("shot", 10);
  s.add("esc", 500);
  s.add("n", 100);
  s.add("shot", 100);
  s.key("h");  // the exercise goes on
  const long f10 = s.ms();
  s.add("f10", 0);
  ProgramRun r = run(choice + s.script());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_calls(r.trace, "outtextxy 178 14 ВЫХОД ИЗ ПРОГРАММЫ ?"), 1);
  EXPECT_EQ(shot_at(r, esc), shot_at(r, esc + 610)) << "N puts the screen back";
  EXPECT_EQ(page_in(r.trace, s.pages().back(), 0) > 0, true) << "the second hint's page";
  const long closed = find_call(r.trace, "closegraph");
  ASSERT_NE(closed, -1);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(closed)].ms, f10);

  r = run(choice + std::to_string(ms + 500) + ":esc " + std::to_string(ms + 1000) + ":y");
  EXPECT_EQ(r.status, 1) << r.err;
}

TEST_P(Exercise, ASectionSeenNearlyEdgeOnIsOutlinedNotHatched) {
  const construct::plan p = plan_for(model(), fig().edge_on);
  ASSERT_TRUE(p.thin);
  int x = fig().start_x, y = fig().start_y;
  long ms = kLessonStartMs;
  const std::string choice = walk_to(fig().edge_on, &x, &y, &ms);
  exercise_script s(construct::exercise(model(), p, construct::tolerance_for(model())), ms + 500);
  while (!s.ex().done()) s.key("h");
  s.add("f10", 0);
  const ProgramRun r = run(choice + s.script());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(page_in(r.trace, s.pages().back(), 0), -1) << "the summary";
  EXPECT_EQ(find_call(r.trace, "setfillstyle 7 9"), -1) << "no hatch";
}

TEST_P(Exercise, AWholeExerciseThroughTheInstalledCommand) {
  // korvelin --exercise: the exercise lit in the chooser, the figure's program started in it.
  long ms = 0;
  const std::string choice = choose(&ms);
  exercise_script s = pupil(ms + 500);
  s.key("h");
  ASSERT_TRUE(s.finish(plan()));
  s.add("f10", 0);
  const std::string child = std::string(fig().program) + "#1";
  std::string keys = "100:space 200:space ";
  if (std::string(fig().program) == "pyra") keys += "300:right ";
  keys += "400:shot 500:enter ";
  std::istringstream events(choice + s.script());
  for (std::string e; events >> e;) keys += child + "@" + e + " ";
  keys += "1000:esc 1100:y";
  const ProgramRun r = run_traced("korvelin", keys, {"--headless", "--fast", "--exercise"});
  EXPECT_EQ(r.status, 1) << r.err;
  const Picture chooser = shot(r, "demo-1-000400.png");
  EXPECT_GT(chooser.count(korvelin::YELLOW, 470, 62, 580, 62), 0) << "\"Упражнение\" lit";
  EXPECT_EQ(chooser.count(korvelin::YELLOW, 470, 30, 580, 30), 0) << "\"Урок\" not";
  std::vector<Call> calls;
  for (const TraceLine& l : read_trace(r.dir + "/trace")) {
    if (l.program == child) calls.push_back({l.ms, l.call});
  }
  long at = 0;
  for (const construct::exercise_page& page : s.pages()) {
    const long next = page_in(calls, page, at);
    EXPECT_NE(next, -1) << "the page \"" << construct::page_lines(page).front() << "\"";
    if (next >= 0) at = next;
  }
  EXPECT_EQ(s.pages().back().id, construct::exercise_template::summary);
}

TEST_P(Exercise, GivenPointsAreThePupilsAndStartTheBuildingAtOnce) {
  // The same building on the same points, chosen by the pupil and given with --points.
  long ms = 0;
  const std::string choice = choose(&ms);
  const auto built = [&](long from_ms) {
    exercise_script s = pupil(from_ms);
    s.key("h");
    EXPECT_TRUE(s.finish(plan()));
    s.add("shot", 100);
    return s;
  };
  const exercise_script chosen = built(ms + 500);
  const ProgramRun pupils = run(choice + chosen.script() + std::to_string(chosen.ms()) + ":f10");
  constexpr long kBuildingMs = 5000;  // the given points are taken by then
  exercise_script given_script = built(kBuildingMs);
  const long done_ms = given_script.ms() - 100;
  given_script.add("f8", 100);
  const long f10 = given_script.ms() + 20000;
  const ProgramRun given =
      run_traced(fig().program, given_script.script() + std::to_string(f10) + ":f10",
                 {"--headless", "--fast", "--exercise", "--points", points_option(fig().good)});
  ASSERT_EQ(pupils.status, 0) << pupils.err;
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(shot_at(given, done_ms), shot_at(pupils, chosen.ms() - 100)) << "the section built, as the pupil's";
  long at = 0;
  for (const construct::exercise_page& page : given_script.pages()) {
    const long next = page_in(given.trace, page, at);
    EXPECT_NE(next, -1) << "the page \"" << construct::page_lines(page).front() << "\"";
    if (next >= 0) at = next;
  }
  // The building's line of keys before the pupil could have chosen a point.
  const auto building = [](const ProgramRun& r) {
    for (const Call& c : r.trace) {
      if (c.call.rfind("outtextxy 4 1 H", 0) == 0) return c.ms;
    }
    return -1L;
  };
  EXPECT_GE(building(given), 0);
  EXPECT_LT(building(given), kBuildingMs);
  EXPECT_LT(building(given), building(pupils) - kLessonStartMs) << "the building at once";
  // F8: the next exercise's points are the pupil's, and the point choice waits for them.
  int instructions = 0;
  for (const Call& c : given.trace) instructions += c.call.find(fig().digits) != std::string::npos;
  EXPECT_EQ(instructions, 2);
  EXPECT_EQ(count_calls(given.trace, "setfillstyle 7 9"), count_calls(pupils.trace, "setfillstyle 7 9"))
      << "one section only";
  const long closed = find_call(given.trace, "closegraph");
  ASSERT_NE(closed, -1);
  EXPECT_EQ(given.trace[static_cast<std::size_t>(closed)].ms, f10);
}

INSTANTIATE_TEST_SUITE_P(Figures, Exercise, ::testing::Values(kCube, kTetrahedron),
                         [](const ::testing::TestParamInfo<Figure>& i) { return std::string(i.param.program); });

}  // namespace
}  // namespace korvelin::test
