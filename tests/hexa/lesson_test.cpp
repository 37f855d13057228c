// Lessons in the cube program: refused points and triples, each refusal's page in its area,
// Backspace, clicks, keys typed while busy, F8 and F10, keys that mean nothing, the exit
// confirmation, and the cursor kept in the drawing window (the cases, the preset tasks and
// the hostile and erring pupils of both figures are in tests/lesson).
#include <gtest/gtest.h>

#include "hexa/hexa.h"
#include "tests/hexa/hexa_run.h"
#include "tests/support/figure_texts.h"
#include "tests/support/lesson.h"

namespace hexa_test {
namespace {

constexpr long kStartMs = kLessonStartMs;
constexpr long kEndMs = kLessonEndMs;

ProgramRun run_lesson(const std::string& keys) {
  return run_traced("hexa", keys, {"--headless", "--fast", "--lesson", "--pace", "auto"});
}

// The plan for the tips, made as the program makes it.
construct::plan plan_for(const std::vector<chosen_tip>& tips) { return korvelin::test::plan_for(hexa::cube_model(), tips); }

// The lesson's hatch on a picture: the plan's polygon, its labels' boxes left out.
void expect_lesson_hatch(const Picture& p, const construct::plan& plan, const std::string& what, int spots = 20) {
  expect_hatch(p, plan, what, spots, label_boxes(hexa::cube_model(), plan, {}));
}

// The face digit of a mark's colour.
char digit_of(int colour) {
  std::size_t face = 0;
  while (hexa::fig.faces[face].colour != colour) ++face;
  return static_cast<char>('1' + face);
}

const std::string kOffFace = "outtextxy 20 4    Эта точка не лежит на грани с этим номером.";
const std::string kNearMiss = "outtextxy 20 4    Точка чуть-чуть не попала на грань с этим";
const std::string kSameAsFirst = "outtextxy 20 4    Эта точка совпадает с первой выбранной точкой";
const std::string kSameAsSecond = "outtextxy 20 4    Эта точка совпадает со второй выбранной точкой";
const std::string kCollinear = "outtextxy 20 4    Три точки лежат на одной прямой: через них";

TEST(Lesson, RefusedPointsAndTriplesAreChosenAgain) {
  struct Refusal {
    const char* name;
    std::vector<chosen_tip> refused;  // typed first: the last of them is refused
    std::string page;
  };
  const std::vector<chosen_tip> good = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}};
  const Refusal refusals[] = {
      {"off its face: outside the top face", {{300, 120, '3'}}, kOffFace},
      {"off its face: in the front face, said to be the right face", {{300, 200, '4'}}, kOffFace},
      {"just beside the top face: 4 pixels above its back edge", {{310, 131, '3'}}, kNearMiss},
      {"the second point on the first", {{300, 150, '3'}, {300, 150, '3'}}, kSameAsFirst},
      {"the third point on the second", {{300, 150, '3'}, {280, 237, '1'}, {280, 237, '1'}}, kSameAsSecond},
      {"three on one line", {{280, 200, '1'}, {300, 200, '1'}, {320, 200, '1'}}, kCollinear},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y;
    long ms = kStartMs;
    std::string keys = walk_to(c.refused, &x, &y, &ms);
    // Only the refused point is taken back: Backspace takes the others back too.
    for (std::size_t i = 1; i < c.refused.size(); ++i, ms += 2000) keys += std::to_string(ms) + ":backspace ";
    keys += walk_to(good, &x, &y, &ms) + std::to_string(kEndMs) + ":f10";
    const ProgramRun r = run_lesson(keys);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(find_call(r.trace, c.page), -1) << "the refusal's page";
    const chosen_tip& last = c.refused.back();
    EXPECT_EQ(count_calls(r.trace, "circle " + std::to_string(last.x) + " " + std::to_string(last.y) + " 2"),
              std::count(c.refused.begin(), c.refused.end() - 1, last) +
                  std::count(good.begin(), good.end(), last))
        << "no mark for a refused point";
    EXPECT_NE(find_call(r.trace, "outtextxy 23 4  Клавишами управления курсором выбери- ",
                        find_call(r.trace, c.page)),
              -1)
        << "the instructions come back";
    expect_lesson_hatch(shot(r, shot_named(r, "hexa-1-close-")), plan_for(good), c.name);
  }
}

TEST(Lesson, EveryTextOfALessonStaysInItsArea) {
  // Each refusal's page, then a whole construction with its pages and names.
  int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y;
  long ms = kStartMs;
  std::string keys = walk_to({{300, 120, '3'}, {310, 131, '3'}, {280, 200, '1'}, {280, 200, '1'}, {300, 200, '1'},
                              {300, 200, '1'}, {320, 200, '1'}, {360, 260, '5'}},
                             &x, &y, &ms);
  const ProgramRun r = run_lesson(keys + std::to_string(kEndMs) + ":f10");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& page : {kOffFace, kNearMiss, kSameAsFirst, kSameAsSecond, kCollinear})
    EXPECT_NE(find_call(r.trace, page), -1) << page;
  expect_in_place(figure_texts(r.trace));
}

TEST(Lesson, BackspaceTakesTheLastPointBackAndAClickPutsTheTip) {
  // Two points, the second taken back; then the tips of the first task by clicks (screen
  // pixels: the drawing window starts at (4, 10)).
  int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y;
  long ms = kStartMs;
  std::string keys = walk_to({{300, 150, '3'}, {340, 200, '1'}}, &x, &y, &ms);
  keys += std::to_string(ms) + ":shot " + std::to_string(ms + 100) + ":backspace " + std::to_string(ms + 1000) + ":shot ";
  const long taken_back = ms + 1000;
  ms += 2000;
  for (const chosen_tip t : std::vector<chosen_tip>{{280, 237, '1'}, {360, 260, '5'}}) {
    keys += std::to_string(ms) + ":click:" + std::to_string(t.x + 4) + "," + std::to_string(t.y + 10) + " ";
    keys += std::to_string(ms + 100) + ":enter " + std::to_string(ms + 200) + ":" + t.digit + " ";
    ms += 3000;
  }
  keys += std::to_string(kEndMs) + ":f10";
  const ProgramRun r = run_lesson(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture marked = shot_at(r, taken_back - 1000), back = shot_at(r, taken_back);
  EXPECT_GT(marked.count(korvelin::LIGHTBLUE, 340 + 4 - 2, 200 + 10 - 2, 340 + 4 + 2, 200 + 10 + 2), 0) << "the mark";
  EXPECT_EQ(back.count(korvelin::LIGHTBLUE, 340 + 4 - 2, 200 + 10 - 2, 340 + 4 + 2, 200 + 10 + 2), 0) << "taken back";
  expect_lesson_hatch(shot(r, shot_named(r, "hexa-1-close-")), plan_for({{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}}),
               "after Backspace and clicks");
}

TEST(Lesson, ClicksAndKeysTypedWhileBusyActInTheOrderTyped) {
  // Each point's click, ENTER and digit 50 ms apart: the second and third come while the
  // program still marks the first, and wait for it with their clicks in place.
  const std::vector<chosen_tip> tips = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}};
  std::string keys;
  long ms = kStartMs;
  for (const chosen_tip& t : tips) {
    keys += std::to_string(ms) + ":click:" + std::to_string(t.x + 4) + "," + std::to_string(t.y + 10) + " ";
    keys += std::to_string(ms + 50) + ":enter " + std::to_string(ms + 100) + ":" + t.digit + " ";
    ms += 150;
  }
  const ProgramRun r = run_lesson(keys + std::to_string(kEndMs) + ":f10");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<korvelin::test::mark> m = marks(r.trace);
  ASSERT_EQ(m.size(), tips.size());
  for (std::size_t i = 0; i < tips.size(); ++i) {
    EXPECT_EQ(m[i].x, tips[i].x);
    EXPECT_EQ(m[i].y, tips[i].y);
    EXPECT_EQ(digit_of(m[i].colour), tips[i].digit);
  }
  expect_lesson_hatch(shot(r, shot_named(r, "hexa-1-close-")), plan_for(tips), "the points typed ahead");
}

TEST(Lesson, F8StartsANewSectionOnTheSameCube) {
  const std::vector<chosen_tip> first = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}};
  const std::vector<chosen_tip> second = {{290, 200, '1'}, {390, 180, '4'}, {355, 165, '6'}};
  int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y;
  long ms = kStartMs;
  std::string keys = walk_to(first, &x, &y, &ms);
  const long f8 = 200000;
  x = hexa::fig.cursor_tip.x;
  y = hexa::fig.cursor_tip.y;
  ms = f8 + kStartMs;
  keys += std::to_string(f8) + ":f8 " + walk_to(second, &x, &y, &ms) + std::to_string(f8 + kEndMs) + ":f10";
  const ProgramRun r = run_lesson(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_calls(r.trace, "cleardevice"), 2) << "the bare cube again";
  const long again = find_nth(r.trace, "cleardevice", 2);
  ASSERT_NE(again, -1);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(again)].ms, f8);
  expect_lesson_hatch(shot(r, shot_named(r, "hexa-1-close-")), plan_for(second), "the second section");
}

TEST(Lesson, KeysThatMeanNothingAreIgnoredAndTheExitBoxRestoresTheScreen) {
  // Before ENTER: digits, F8 and letters; after ENTER: arrows, a digit outside 1..6.
  // Ctrl+C with N while choosing, during the construction and in the closing box, each
  // screen the same before and after; then Ctrl+C and Y ends with status 1.
  const std::vector<chosen_tip> tips = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}};
  int x = hexa::fig.cursor_tip.x, y = hexa::fig.cursor_tip.y;
  long ms = kStartMs;
  std::string keys = std::to_string(ms) + ":1 " + std::to_string(ms + 20) + ":f8 " + std::to_string(ms + 40) +
                     ":w " + std::to_string(ms + 60) + ":q " + std::to_string(ms + 80) + ":enter " +
                     std::to_string(ms + 100) + ":left " + std::to_string(ms + 120) + ":7 " +
                     std::to_string(ms + 140) + ":0 " + std::to_string(ms + 160) + ":backspace ";
  ms += 1000;
  keys += std::to_string(ms) + ":shot " + std::to_string(ms + 10) + ":ctrl+c " + std::to_string(ms + 500) + ":n " +
          std::to_string(ms + 600) + ":shot ";
  const long choosing = ms;
  ms += 1000;
  keys += walk_to(tips, &x, &y, &ms);
  const long building = ms + 5000;  // inside a delay of the construction
  keys += std::to_string(building) + ":shot " + std::to_string(building + 1) + ":ctrl+c " +
          std::to_string(building + 500) + ":n " + std::to_string(building + 501) + ":shot ";
  const long boxed = 300000;
  keys += std::to_string(boxed) + ":shot " + std::to_string(boxed + 10) + ":ctrl+c " + std::to_string(boxed + 500) +
          ":n " + std::to_string(boxed + 600) + ":shot " + std::to_string(boxed + 700) + ":ctrl+c " +
          std::to_string(boxed + 800) + ":y";
  const ProgramRun r = run_lesson(keys);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(boxes(r.trace), 4);
  EXPECT_EQ(count_calls(r.trace, "cleardevice"), 1) << "F8 means nothing while choosing";
  EXPECT_EQ(find_call(r.trace, kOffFace), -1) << "a digit before ENTER fixes nothing";
  EXPECT_EQ(shot_at(r, choosing), shot_at(r, choosing + 600)) << "while choosing";
  EXPECT_EQ(shot_at(r, boxed), shot_at(r, boxed + 600)) << "in the closing box";
  // During the construction the shot after N is taken at its delay's end: the same screen,
  // since the delay does not count the time the box was up.
  EXPECT_EQ(shot_at(r, building), shot_at(r, building + 501)) << "during the construction";
  expect_lesson_hatch(shot_at(r, boxed), plan_for(tips), "after the boxes");
}

TEST(Lesson, TheCursorStaysInTheDrawingWindowAndShiftStepsOnePixel) {
  // 200 steps left and up from the start: the cursor box ends at the window's corner. Then
  // Shift+right three times and right once: 7 pixels; right held for three repeats: 19.
  std::string keys;
  long ms = kStartMs;
  for (int i = 0; i < 100; ++i, ms += 20) keys += std::to_string(ms) + ":left " + std::to_string(ms + 10) + ":up ";
  // A held key repeats its make code (typematic): three steps, then its release.
  for (const char* k : {"shift+right", "shift+right", "shift+right", "right", "press:right", "press:right",
                        "press:right", "release:right"})
    keys += std::to_string(ms += 20) + ":" + k + " ";
  keys += std::to_string(ms + 1000) + ":shot";
  const ProgramRun r = run_lesson(keys);
  EXPECT_EQ(r.status, 3) << "no key left";
  std::string last;
  for (const Call& c : r.trace)
    if (c.call.rfind("putimage ", 0) == 0) last = c.call;
  EXPECT_EQ(last, "putimage 19 0 1");
}

}  // namespace
}  // namespace hexa_test
