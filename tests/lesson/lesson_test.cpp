// Whole lessons in both figure programs: one for each case of the construction, whose hatch
// at the end covers the planner's polygon and whose points are marked where chosen; the
// preset tasks' points typed in give the demonstration's sections; seeded hostile keys and
// clicks never get a point off its face accepted; an erring pupil's section is the
// planner's for the points that stand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "construct/placement.h"
#include "tests/lesson/figures.h"
#include "tests/lesson/lesson_run.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"

namespace korvelin::test {
namespace {

class Lesson : public LessonRun {
 protected:
  construct::plan plan(const std::vector<chosen_tip>& tips) const { return plan_for(fig().model(), tips); }
  // The lesson's hatch on a picture: the plan's polygon, its labels' boxes left out.
  void expect_lesson_hatch(const Picture& p, const construct::plan& plan, const std::string& what,
                           int spots = 20) const {
    expect_hatch(p, plan, what, spots, label_boxes(fig().model(), plan, fig().letters));
  }
  // The face digit of a mark's colour.
  char digit_of(int colour) const {
    std::size_t face = 0;
    while (fig().table->faces[face].colour != colour) ++face;
    return static_cast<char>('1' + face);
  }
  // The time of the demonstration's hatch of task ind: its floodfill out to GREEN.
  long demo_hatch_ms(int ind) const {
    static std::map<std::string, ProgramRun> plain;
    auto [at, fresh] = plain.try_emplace(fig().program);
    if (fresh) at->second = run_traced(fig().program, "");
    int seen = 0;
    for (const Call& c : at->second.trace)
      if (c.call.rfind("floodfill ", 0) == 0 && c.call.substr(c.call.size() - 2) == " 2" && seen++ == ind) return c.ms;
    return -1;
  }
};

TEST_P(Lesson, EachCaseEndsWithThePlannersSectionHatchedAndF10EndsTheProgram) {
  ASSERT_FALSE(fig().cases.empty());
  for (const lesson_case& c : fig().cases) {
    SCOPED_TRACE(c.name);
    const construct::plan p = plan(c.tips);
    ASSERT_EQ(p.refused, construct::refusal::none);
    EXPECT_EQ(p.how, c.how);
    EXPECT_EQ(p.polygon.size(), c.sides);
    const ProgramRun r = run(lesson(c.tips));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string close = close_shot(r);
    ASSERT_FALSE(close.empty());
    EXPECT_EQ(close, std::string(fig().program) + "-1-close-" + std::to_string(kLessonEndMs) + ".png")
        << "F10 ends the program at once";
    expect_lesson_hatch(shot(r, close), p, c.name, c.spots);
    // Each point marked in its face's colour, where it was chosen.
    for (const chosen_tip& t : c.tips)
      EXPECT_NE(find_call(r.trace, "circle " + std::to_string(t.x) + " " + std::to_string(t.y) + " 2"), -1);
  }
}

TEST_P(Lesson, ThePresetTasksPointsTypedInGiveTheDemonstrationsSections) {
  std::string shots;
  for (int ind = 0; ind < 3; ++ind) shots += std::to_string(demo_hatch_ms(ind) + 1) + ":shot ";
  const ProgramRun demo = run_traced(fig().program, shots);
  ASSERT_EQ(demo.status, 0);
  for (int ind = 0; ind < 3; ++ind) {
    SCOPED_TRACE(ind);
    std::vector<chosen_tip> tips;
    for (int j = 0; j < 3; ++j)
      tips.push_back({fig().presets[ind][j].x, fig().presets[ind][j].y, static_cast<char>(fig().preset_faces[ind][j])});
    const construct::plan p = plan(tips);
    ASSERT_EQ(p.refused, construct::refusal::none);
    expect_hatch(shot_at(demo, demo_hatch_ms(ind) + 1), p, "the demonstration");
    const ProgramRun r = run(lesson(tips));
    ASSERT_EQ(r.status, 0) << r.err;
    expect_lesson_hatch(shot(r, close_shot(r)), p, "the lesson");
  }
}

// Seeded random keys and clicks: the program never crashes or hangs, and every point it
// marks lies on the face its colour names.
TEST_P(Lesson, HostileKeysAndClicksNeverGetAPointOffItsFaceAccepted) {
  const seeded& s = fig().hostile;
  for (unsigned seed = s.first; seed < s.first + s.count; ++seed) {
    const ProgramRun r = run(hostile_script(seed, s.box));
    SCOPED_TRACE(seed);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status << r.err;
    for (const mark& m : marks(r.trace)) {
      EXPECT_EQ(construct::place_tip(fig().model(), digit_of(m.colour) - '0', {double(m.x), double(m.y)}, {}).why,
                construct::verdict::taken)
          << m.x << "," << m.y << " in " << m.colour;
    }
  }
}

// A pupil who errs at random: every section that gets hatched is the planner's section of
// the three points then standing.
TEST_P(Lesson, AnErringPupilsSectionIsThePlannersForThePointsThatStand) {
  const seeded& s = fig().erring;
  int hatched = 0;
  for (unsigned seed = s.first; seed < s.first + s.count; ++seed) {
    SCOPED_TRACE(seed);
    const ProgramRun r = run(erring_pupil(seed, s.box, fig().faces));
    EXPECT_TRUE(r.status == 0 || r.status == 3) << r.status << r.err;
    const std::vector<mark> standing = marks_at_hatch(r.trace);
    if (standing.empty()) continue;
    ASSERT_EQ(standing.size(), 3u);
    ++hatched;
    std::vector<chosen_tip> tips;
    for (const mark& m : standing) tips.push_back({m.x, m.y, digit_of(m.colour)});
    const construct::plan p = plan(tips);
    ASSERT_EQ(p.refused, construct::refusal::none);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_lesson_hatch(shot(r, close_shot(r)), p, "seed " + std::to_string(seed), 0);
  }
  EXPECT_GE(hatched, 5) << "too few pupils got to a section for the test to tell";
}

INSTANTIATE_TEST_SUITE_P(Figures, Lesson, ::testing::Values(kCube, kTetrahedron),
                         [](const ::testing::TestParamInfo<Figure>& i) { return std::string(i.param.program); });

}  // namespace
}  // namespace korvelin::test
