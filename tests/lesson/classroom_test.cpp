// Whole lessons in both figure programs, as a class would meet them: no screen names a key
// that does nothing there, and the tetrahedron's prompt names its four faces; F10 leaves the
// point choice, Esc asks first; keys typed while the lesson is busy wait, but a held arrow
// queues one step; a section seen nearly edge-on is outlined and said so, never flooded;
// the labels stand on their boxes over the hatch; the sides on hidden faces are dashed; a
// point beyond the drawing has its page and an arrow; and the pages shown are the planner's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "construct/solid.h"
#include "korvelin/graphics.h"
#include "tests/lesson/figures.h"
#include "tests/lesson/lesson_run.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"

namespace korvelin::test {
namespace {

class Classroom : public LessonRun {};

// The texts the main flow wrote, one per outtextxy.
std::vector<std::string> texts(const ProgramRun& r) {
  std::vector<std::string> out;
  for (const Call& c : r.trace) {
    if (c.call.rfind("outtextxy ", 0) == 0) out.push_back(c.call);
  }
  return out;
}

bool wrote(const ProgramRun& r, const std::string& part) {
  for (const std::string& t : texts(r)) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST_P(Classroom, NoScreenNamesAKeyThatDoesNothingAndThePagesAreThePlanners) {
  const construct::plan plan = plan_for(fig().model(), fig().good);
  const ProgramRun r = run(lesson(fig().good));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(wrote(r, "ЛЮБАЯ КЛАВИША"));
  EXPECT_FALSE(wrote(r, "любую клавишу"));
  EXPECT_TRUE(wrote(r, fig().digits)) << "the lesson's prompt names the faces' digits";
  // Each of the plan's pages, in order, line by line at the panel's margin.
  std::size_t at = 0;
  for (const construct::page& g : plan.pages) {
    for (const std::string& l : construct::page_lines(g)) {
      bool seen = false;
      for (; at < r.trace.size() && !seen; ++at) {
        const std::string& c = r.trace[at].call;
        seen = c.rfind("outtextxy 20 ", 0) == 0 && c.substr(c.find(' ', 13) + 1) == l;
      }
      EXPECT_TRUE(seen) << "the page line \"" << l << "\"";
    }
  }
}

TEST_P(Classroom, F10LeavesThePointChoiceAndEscAsksFirst) {
  long ms = kLessonStartMs;
  std::string one_point = walk({fig().good[0]}, &ms);
  const long f10 = ms + 1000;
  ProgramRun r = run(one_point + std::to_string(f10) + ":f10");
  EXPECT_EQ(r.status, 0) << r.err;
  const long closed = find_call(r.trace, "closegraph");
  ASSERT_NE(closed, -1);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(closed)].ms, f10) << "at once";
  EXPECT_EQ(find_call(r.trace, "setfillstyle 7 9"), -1) << "no construction";

  // Esc, N: the box, then the choice goes on to a section; Esc, Y ends with status 1.
  ms = kLessonStartMs;
  std::string keys = walk({fig().good[0]}, &ms);
  const long esc = ms;
  keys += std::to_string(esc) + ":shot " + std::to_string(esc + 10) + ":esc " + std::to_string(esc + 500) + ":n " +
          std::to_string(esc + 600) + ":shot ";
  ms = esc + 1000;
  int x = fig().good[0].x, y = fig().good[0].y;
  keys += walk_to({fig().good[1], fig().good[2]}, &x, &y, &ms) + std::to_string(kLessonEndMs) + ":f10";
  r = run(keys);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_calls(r.trace, "outtextxy 178 14 ВЫХОД ИЗ ПРОГРАММЫ ?"), 1);
  EXPECT_EQ(shot_at(r, esc), shot_at(r, esc + 600)) << "N puts the screen back";
  expect_hatch(shot(r, close_shot(r)), plan_for(fig().model(), fig().good), "after Esc and N", 20,
               label_boxes(fig().model(), plan_for(fig().model(), fig().good), fig().letters));
  r = run(std::to_string(kLessonStartMs) + ":esc " + std::to_string(kLessonStartMs + 500) + ":y");
  EXPECT_EQ(r.status, 1) << r.err;
}

// Where the cursor's tip stands after the run: its last XOR put, 14 pixels up and left.
std::pair<int, int> last_tip(const ProgramRun& r, long before_ms) {
  std::pair<int, int> tip{-1, -1};
  for (const Call& c : r.trace) {
    if (c.ms >= before_ms || c.call.rfind("putimage ", 0) != 0) continue;
    std::istringstream in(c.call.substr(9));
    int x = 0, y = 0, op = 0;
    if (in >> x >> y >> op && op == 1) tip = {x + 14, y + 14};
  }
  return tip;
}

TEST_P(Classroom, KeysTypedWhileBusyWaitButAHeldArrowQueuesOneStep) {
  // The first point's mark takes 300 ms: three taps of -> meanwhile all go on; -> held
  // with eight repeats goes one step, as the pupil lets go.
  struct Row {
    const char* name;
    std::vector<std::string> keys;
    int moved;
  };
  const Row rows[] = {
      {"three taps", {"right", "right", "right"}, 12},
      {"held", {"press:right", "press:right", "press:right", "press:right", "press:right", "press:right",
                "press:right", "press:right", "release:right"}, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    long ms = kLessonStartMs;
    std::string keys = walk({fig().good[0]}, &ms);
    const long digit = ms - 2500 - 20;  // walk_to's last event: the digit, then its pause
    long at = digit + 30;
    for (const std::string& k : row.keys) keys += std::to_string(at += 20) + ":" + k + " ";
    const ProgramRun r = run(keys + std::to_string(digit + 2000) + ":f10");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(last_tip(r, digit + 2000), std::make_pair(fig().good[0].x + row.moved, fig().good[0].y));
  }
}

TEST_P(Classroom, ASectionSeenNearlyEdgeOnIsOutlinedAndSaidSo) {
  const construct::plan plan = plan_for(fig().model(), fig().edge_on);
  ASSERT_TRUE(plan.thin);
  const ProgramRun r = run(lesson(fig().edge_on));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(wrote(r, "   Секущая плоскость видна почти с ребра: на чертеже"));
  EXPECT_EQ(find_call(r.trace, "setfillstyle 7 9"), -1) << "no hatch";
  const Picture end = shot(r, close_shot(r));
  // Below the closing box nothing in the hatch's colour but a mark on a face of that colour.
  int marks = 0;
  for (const chosen_tip& t : fig().edge_on) marks += end.count(korvelin::LIGHTBLUE, t.x + 2, t.y + 8, t.x + 6, t.y + 12);
  EXPECT_EQ(end.count(korvelin::LIGHTBLUE, 4, 10 + 75, 630, 350), marks) << "no flood over the drawing";
  const hatch_fit f = fit_hatch(end, section_corners(plan));
  EXPECT_EQ(f.outside_hatched, 0);
}

TEST_P(Classroom, LabelsStandOnTheirBoxesOverTheHatchAndHiddenSidesAreDashed) {
  const construct::model& m = fig().model();
  const construct::plan plan = plan_for(m, fig().good);
  const ProgramRun r = run(lesson(fig().good));
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture end = shot(r, close_shot(r));
  const std::vector<construct::box> boxes = label_boxes(m, plan, fig().letters);
  int over_the_section = 0;
  for (const construct::box& b : boxes) {
    if (b.top + 10 < 75) continue;  // under the closing box
    EXPECT_EQ(end.count(korvelin::LIGHTBLUE, b.left + 4, b.top + 10, b.right + 4, b.bottom + 10), 0) << "a label's box";
    EXPECT_GT(end.count(korvelin::WHITE, b.left + 4, b.top + 10, b.right + 4, b.bottom + 10), 0) << "its text";
    // Hatch right around it: the label stands among the hatch, drawn over it.
    over_the_section += end.count(korvelin::LIGHTBLUE, b.left + 4 - 2, b.top + 10 - 2, b.right + 4 + 2, b.bottom + 10 + 2) > 0;
  }
  EXPECT_GT(over_the_section, 0) << "a label among the hatch, for the test to tell";
  // The sides: dashed where both ends lie on a hidden face, as many as the plan has.
  const construct::tolerance tol = construct::tolerance_for(m);
  int hidden = 0;
  for (std::size_t i = 0; i < plan.polygon.size(); ++i) {
    const construct::vec3 a = plan.points[static_cast<std::size_t>(plan.polygon[i])].at;
    const construct::vec3 b = plan.points[static_cast<std::size_t>(plan.polygon[(i + 1) % plan.polygon.size()])].at;
    bool on_hidden = false;
    for (std::size_t f = 0; f < m.faces.size(); ++f) {
      on_hidden |= m.faces[f].hidden && construct::on_face(m, static_cast<int>(f), a, tol.on) &&
                   construct::on_face(m, static_cast<int>(f), b, tol.on);
    }
    hidden += on_hidden;
  }
  EXPECT_GT(hidden, 0) << "a side on a hidden face, for the test to tell";
  const long hatch = find_call(r.trace, "setfillstyle 7 9");  // then the hatch's fillpoly and the sides
  ASSERT_NE(hatch, -1);
  int dashed = 0;
  for (std::size_t i = static_cast<std::size_t>(hatch); i + 2 < r.trace.size(); ++i) {
    dashed += r.trace[i].call == "setcolor 2" && r.trace[i + 1].call == "setlinestyle 2 0 1" &&
              r.trace[i + 2].call.rfind("line ", 0) == 0;
  }
  EXPECT_EQ(dashed, hidden);
}

TEST_P(Classroom, APointBeyondTheDrawingHasItsPageAndAnArrow) {
  const construct::model& m = fig().model();
  const construct::plan plan = plan_for(m, fig().beyond);
  const construct::step* beyond = nullptr;
  for (const construct::step& s : plan.steps) {
    if (s.kind == construct::step_kind::beyond && !beyond) beyond = &s;
  }
  ASSERT_NE(beyond, nullptr);
  const construct::point_def& p = plan.points[static_cast<std::size_t>(beyond->points[0])];
  const ProgramRun r = run(lesson(fig().beyond));
  ASSERT_EQ(r.status, 0) << r.err;
  const long page = find_call(r.trace, "outtextxy 20 4    Точка " + p.name + " лежит за пределами чертежа: стрелка");
  ASSERT_NE(page, -1);
  const construct::arrow a = construct::arrow_to(m, p.px);
  std::ostringstream shaft;
  shaft << "line " << int(a.tail.x) << " " << int(a.tail.y) << " " << int(a.tip.x) << " " << int(a.tip.y);
  const long arrow = find_call(r.trace, shaft.str(), page);
  ASSERT_NE(arrow, -1) << shaft.str();
  EXPECT_EQ(r.trace[static_cast<std::size_t>(arrow) - 1].call, "setcolor 12");
}

INSTANTIATE_TEST_SUITE_P(Figures, Classroom, ::testing::Values(kCube, kTetrahedron),
                         [](const ::testing::TestParamInfo<Figure>& i) { return std::string(i.param.program); });

}  // namespace
}  // namespace korvelin::test
