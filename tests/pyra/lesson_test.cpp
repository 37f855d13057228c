// Lessons in the tetrahedron program: whole lessons, one for each case of the construction,
// whose hatch at the end covers the planner's polygon; the preset tasks' points typed in give
// the demonstration's sections; refused points and triples, F8 and F10, the exit box.
#include <gtest/gtest.h>

#include "pyra/pyra.h"
#include "tests/pyra/pyra_run.h"
#include "construct/placement.h"
#include "tests/support/lesson.h"

namespace pyra_test {
namespace {

using construct::method;

ProgramRun run_lesson(const std::string& keys) {
  return run_traced("pyra", keys, {"--headless", "--fast", "--lesson", "--pace", "auto"});
}

// The plan for the tips, made as the program makes it.
construct::plan plan_for(const std::vector<chosen_tip>& tips) { return korvelin::test::plan_for(pyra::tetra_model(), tips); }

// The lesson's hatch on a picture: the plan's polygon, its labels' boxes left out.
void expect_lesson_hatch(const Picture& p, const construct::plan& plan, const std::string& what, int spots = 20) {
  expect_hatch(p, plan, what, spots, label_boxes(pyra::tetra_model(), plan, pyra::figure_letters));
}

// The face digit of a mark's colour.
char digit_of(int colour) {
  std::size_t face = 0;
  while (pyra::fig.faces[face].colour != colour) ++face;
  return static_cast<char>('1' + face);
}

std::string lesson_keys(const std::vector<chosen_tip>& tips) {
  return korvelin::test::lesson_keys(pyra::fig.cursor_tip.x, pyra::fig.cursor_tip.y, tips);
}

std::string close_shot(const ProgramRun& r) { return shot_named(r, "pyra-1-close-"); }

struct Case {
  const char* name;
  std::vector<chosen_tip> tips;
  method how;
  std::size_t sides;
  int spots = 20;  // hatched spots to tell, off the labels' boxes
};

// S (331, 115) over O (331, 239); the base vertices right back (435, 225), front (290, 280),
// left back (255, 225). Faces: 1 left S-v3-v2, 2 right S-v2-v1, 3 back S-v1-v3, 4 the base.
const Case cases[] = {
    {"quadrilateral (the first preset task)", {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}}, method::trace, 4},
    {"triangle (the second preset task)", {{312, 151, '1'}, {352, 190, '3'}, {306, 258, '4'}}, method::trace, 3},
    {"triangle on the lateral edges (the third)", {{345, 163, '3'}, {292, 193, '1'}, {305, 222, '2'}},
     method::trace, 3},
    {"a point on the base", {{320, 240, '4'}, {300, 195, '1'}, {357, 213, '2'}}, method::trace, 3},
    {"quadrilateral through three lateral faces", {{300, 200, '1'}, {360, 200, '2'}, {340, 150, '3'}}, method::trace,
     4},
    {"all three at one height: parallel to the base", {{293, 170, '1'}, {383, 170, '2'}, {300, 181, '1'}},
     method::parallel, 3},
    {"the plane of a face", {{290, 200, '1'}, {300, 230, '1'}, {280, 225, '1'}}, method::face, 3},
    {"through the apex and an edge: the back face", {{293, 170, '3'}, {383, 170, '3'}, {331, 115, '1'}},
     method::face, 3},
    // A small triangle that the labels of internal projection's points cover nearly all of.
    {"almost parallel to the base: internal projection", {{310, 170, '1'}, {350, 175, '2'}, {340, 160, '3'}},
     method::internal, 3, 1},
};

TEST(Lesson, EachCaseEndsWithThePlannersSectionHatchedAndF10EndsTheProgram) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const construct::plan plan = plan_for(c.tips);
    ASSERT_EQ(plan.refused, construct::refusal::none);
    EXPECT_EQ(plan.how, c.how);
    EXPECT_EQ(plan.polygon.size(), c.sides);
    const ProgramRun r = run_lesson(lesson_keys(c.tips));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(close_shot(r), "pyra-1-close-" + std::to_string(kLessonEndMs) + ".png");
    expect_lesson_hatch(shot(r, close_shot(r)), plan, c.name, c.spots);
  }
}

// The time of the demonstration's hatch of task ind: its floodfill out to GREEN.
long demo_hatch_ms(int ind) {
  const std::vector<Call>& t = plain_run().trace;
  int seen = 0;
  for (const Call& c : t)
    if (c.call.rfind("floodfill ", 0) == 0 && c.call.substr(c.call.size() - 2) == " 2" && seen++ == ind) return c.ms;
  return -1;
}

TEST(Lesson, ThePresetTasksPointsTypedInGiveTheDemonstrationsSections) {
  std::string shots;
  for (int ind = 0; ind < 3; ++ind) shots += std::to_string(demo_hatch_ms(ind) + 1) + ":shot ";
  const ProgramRun demo = run_traced("pyra", shots);
  ASSERT_EQ(demo.status, 0);
  for (int ind = 0; ind < 3; ++ind) {
    SCOPED_TRACE(ind);
    std::vector<chosen_tip> tips;
    for (int j = 0; j < 3; ++j)
      tips.push_back({pyra::pnt0[ind][j].x, pyra::pnt0[ind][j].y, static_cast<char>(pyra::grn[ind][j])});
    const construct::plan plan = plan_for(tips);
    ASSERT_EQ(plan.refused, construct::refusal::none);
    expect_hatch(shot_at(demo, demo_hatch_ms(ind) + 1), plan, "the demonstration");
    const ProgramRun lesson = run_lesson(lesson_keys(tips));
    ASSERT_EQ(lesson.status, 0) << lesson.err;
    expect_lesson_hatch(shot(lesson, close_shot(lesson)), plan, "the lesson");
  }
}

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

TEST(Lesson, HostileKeysAndClicksNeverGetAPointOffItsFaceAccepted) {
  for (unsigned seed = 101; seed <= 108; ++seed) {
    const ProgramRun r = run_lesson(hostile_script(seed, {255, 120, 445, 295}));
    SCOPED_TRACE(seed);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status << r.err;
    for (const mark& m : marks(r.trace)) {
      const construct::model& figure = pyra::tetra_model();
      EXPECT_EQ(construct::place_tip(figure, digit_of(m.colour) - '0', {double(m.x), double(m.y)}, {}).why,
                construct::verdict::taken)
          << m.x << "," << m.y << " in " << m.colour;
    }
  }
}

// A pupil who errs at random: every section that gets hatched is the planner's section of
// the three points then standing.
TEST(Lesson, AnErringPupilsSectionIsThePlannersForThePointsThatStand) {
  int hatched = 0;
  for (unsigned seed = 201; seed <= 210; ++seed) {
    SCOPED_TRACE(seed);
    const ProgramRun r = run_lesson(erring_pupil(seed, {259, 119, 439, 284}, 4));
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << r.err;
    const std::vector<mark> standing = marks_at_hatch(r.trace);
    if (standing.empty()) continue;
    ASSERT_EQ(standing.size(), 3u);
    ++hatched;
    std::vector<chosen_tip> tips;
    for (const mark& m : standing) tips.push_back({m.x, m.y, digit_of(m.colour)});
    const construct::plan plan = plan_for(tips);
    ASSERT_EQ(plan.refused, construct::refusal::none);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_lesson_hatch(shot(r, close_shot(r)), plan, "seed " + std::to_string(seed), 0);
  }
  EXPECT_GE(hatched, 5) << "too few pupils got to a section for the test to tell";
}

}  // namespace
}  // namespace pyra_test
