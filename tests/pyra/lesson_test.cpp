// Lessons in the tetrahedron program: refused points and triples, F8 and F10, the exit box,
// and a base point just off the base (the cases, the preset tasks and the hostile and erring
// pupils of both figures are in tests/lesson).
#include <gtest/gtest.h>

#include "pyra/pyra.h"
#include "tests/pyra/pyra_run.h"
#include "tests/support/lesson.h"

namespace pyra_test {
namespace {

ProgramRun run_lesson(const std::string& keys) {
  return run_traced("pyra", keys, {"--headless", "--fast", "--lesson", "--pace", "auto"});
}

// The plan for the tips, made as the program makes it.
construct::plan plan_for(const std::vector<chosen_tip>& tips) { return korvelin::test::plan_for(pyra::tetra_model(), tips); }

// The lesson's hatch on a picture: the plan's polygon, its labels' boxes left out.
void expect_lesson_hatch(const Picture& p, const construct::plan& plan, const std::string& what, int spots = 20) {
  expect_hatch(p, plan, what, spots, label_boxes(pyra::tetra_model(), plan, pyra::figure_letters));
}

std::string close_shot(const ProgramRun& r) { return shot_named(r, "pyra-1-close-"); }

TEST(Lesson, RefusalsF8AndTheExitBox) {
  // A point outside the left face, then three on one line in the base, Backspace twice;
  // then the first task's points, F8, the second task's, Ctrl+C and N in the closing box,
  // F10.
  const std::vector<chosen_tip> first = {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}};
  const std::vector<chosen_tip> second = {{312, 151, '1'}, {352, 190, '3'}, {306, 258, '4'}};
  int x = pyra::fig.cursor_tip.x, y = pyra::fig.cursor_tip.y;
  long ms = kLessonStartMs;
  std::string keys = walk_to({{400, 150, '1'}}, &x, &y, &ms);
  keys += walk_to({{300, 240, '4'}, {320, 240, '4'}, {340, 240, '4'}}, &x, &y, &ms);
  keys += std::to_string(ms) + ":backspace " + std::to_string(ms + 3000) + ":backspace ";
  ms += 6000;
  keys += walk_to(first, &x, &y, &ms);
  const long f8 = 200000;
  x = pyra::fig.cursor_tip.x;
  y = pyra::fig.cursor_tip.y;
  ms = f8 + kLessonStartMs;
  keys += std::to_string(f8) + ":f8 " + walk_to(second, &x, &y, &ms);
  const long boxed = f8 + 300000;
  keys += std::to_string(boxed) + ":shot " + std::to_string(boxed + 10) + ":ctrl+c " + std::to_string(boxed + 500) +
          ":n " + std::to_string(boxed + 600) + ":shot " + std::to_string(boxed + 700) + ":f10";
  const ProgramRun r = run_lesson(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(find_call(r.trace, "outtextxy 20 4    Эта точка не лежит на грани с этим номером."), -1);
  EXPECT_NE(find_call(r.trace, "outtextxy 20 4    Три точки лежат на одной прямой: через них"), -1);
  EXPECT_EQ(count_calls(r.trace, "cleardevice"), 2);
  EXPECT_EQ(count_calls(r.trace, "outtextxy 178 14 ВЫХОД ИЗ ПРОГРАММЫ ?"), 1);
  EXPECT_EQ(shot_at(r, boxed), shot_at(r, boxed + 600)) << "N puts the closing box back as it was";
  expect_lesson_hatch(shot(r, close_shot(r)), plan_for(second), "the second section");
}

TEST(Lesson, ABasePointJustOutsideTheBaseIsPutOnItsEdgeAndOneFartherOffIsRefusedAtOnce) {
  // Below the base's front right edge (290, 280)-(435, 225): 1.6 pixels off, within the
  // band, it is put onto the edge; 3.4 pixels off it just misses, refused as it is typed.
  const std::vector<chosen_tip> near = {{349, 162, '3'}, {300, 195, '1'}, {363, 254, '4'}};
  int x = pyra::fig.cursor_tip.x, y = pyra::fig.cursor_tip.y;
  long ms = kLessonStartMs;
  std::string keys = walk_to({{363, 256, '4'}}, &x, &y, &ms);
  const long refused = ms;
  keys += walk_to(near, &x, &y, &ms) + std::to_string(kLessonEndMs) + ":f10";
  const ProgramRun r = run_lesson(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const long page = find_call(r.trace, "outtextxy 20 4    Точка чуть-чуть не попала на грань с этим");
  ASSERT_NE(page, -1);
  EXPECT_LT(r.trace[static_cast<std::size_t>(page)].ms, refused) << "at its digit, not after three points";
  EXPECT_EQ(find_call(r.trace, "circle 363 256 2"), -1);
  EXPECT_NE(find_call(r.trace, "circle 363 254 2"), -1);
  EXPECT_EQ(find_call(r.trace, "outtextxy 20 4    Эта точка не лежит на грани с этим номером."), -1);
  expect_lesson_hatch(shot(r, close_shot(r)), plan_for(near), "the base point on its edge");
}

}  // namespace
}  // namespace pyra_test
