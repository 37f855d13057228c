// The exercise's named cases on the programs' figures: each mistake with its page and its
// count, the names a pupil's points and lines get, the selection and the keys, Backspace,
// hints that go on from the pupil's own steps, done by another method or from the start,
// the drawing's stretches and the summary.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "construct/exercise.h"
#include "tests/construct/figures.h"
#include "tests/support/pupil.h"

namespace construct {
namespace {

const double r2 = std::sqrt(2.0);

// Cube task 0: A on the top, B on the front, C on the bottom. Its known points: A, B, C,
// then the corners 0 ... 7 (upper front left, upper front right, upper back right, upper
// back left, the lower four likewise), drawn at (270, 170), (370, 170), (405, 135),
// (305, 135), (270, 270), (370, 270), (405, 235), (305, 235).
const std::array<face_point, 3> kCubeTask = {{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}};

exercise exercise_of(const model& m, const std::array<face_point, 3>& chosen) {
  return exercise(m, test::plan_of(m, chosen), tolerance_for(m));
}
exercise cube_task() { return exercise_of(test::cube_model(), kCubeTask); }

int corner(int v) { return 3 + v; }

outcome click_point(exercise& ex, int id) { return ex.click(ex.points()[static_cast<std::size_t>(id)].px); }

// The edge between two corners.
int edge_line(const exercise& ex, int va, int vb) {
  for (std::size_t i = 0; i < ex.lines().size(); ++i) {
    const ruled_line& l = ex.lines()[i];
    if (l.origin == line_origin::edge && ((l.a == corner(va) && l.b == corner(vb)) || (l.a == corner(vb) && l.b == corner(va)))) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Tab until the focus stands on the target; false when the cycle never does.
bool tab_to(exercise& ex, const target& t) {
  for (std::size_t i = 0, n = ex.cycle().size(); i <= n; ++i) {
    if (ex.focus() == t) return true;
    ex.tab();
  }
  return false;
}

std::vector<std::string> names_of(const exercise& ex, const std::vector<int>& ids) {
  std::vector<std::string> out;
  for (const int id : ids) out.push_back(ex.points()[static_cast<std::size_t>(id)].name);
  return out;
}

TEST(Exercise, EachMistakeIsRefusedNamedAndCounted) {
  struct Row {
    const char* name;
    std::function<outcome(exercise&)> act;
    mistake kind;
    exercise_page page;
  };
  const std::vector<Row> rows = {
      {"a line through two corners of no common plane",
       [](exercise& ex) {
         click_point(ex, corner(0));
         return click_point(ex, corner(6));
       },
       mistake::line_outside, {exercise_template::line_outside, {"V1", "V2"}}},
      {"the projection of a point of the base",
       [](exercise& ex) {
         click_point(ex, 2);
         return ex.project();
       },
       mistake::projection_of_base, {exercise_template::projection_of_base, {"C"}}},
      {"a parallel through B in the front to the top right edge",
       [](exercise& ex) {
         click_point(ex, 1);
         return ex.click({387.5, 152.5});
       },
       mistake::parallel_outside, {exercise_template::parallel_outside, {"B", "ребро верхней и правой граней"}}},
      {"the picture crossing of the top front edge and the back right upright edge",
       [](exercise& ex) { return ex.click({405, 172}); },
       mistake::skew_crossing,
       {exercise_template::skew, {"ребро фронтальной и верхней граней", "ребро правой и задней граней"}}},
      {"a click on nothing", [](exercise& ex) { return ex.click({600, 20}); }, mistake::nothing_here,
       {exercise_template::nothing_here, {}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    exercise ex = cube_task();
    const std::size_t points = ex.points().size(), lines = ex.lines().size();
    const outcome o = r.act(ex);
    EXPECT_EQ(o.what, happened::refused);
    EXPECT_EQ(o.error, r.kind);
    EXPECT_EQ(ex.page().id, r.page.id);
    EXPECT_EQ(ex.page().names, r.page.names);
    EXPECT_EQ(test::page_fault(ex.page()), "");
    EXPECT_EQ(ex.points().size(), points);
    EXPECT_EQ(ex.lines().size(), lines);
    EXPECT_EQ(ex.steps(), 0);
    for (std::size_t k = 0; k < kMistakeKinds; ++k) {
      EXPECT_EQ(ex.mistakes(static_cast<mistake>(k)), static_cast<mistake>(k) == r.kind ? 1 : 0);
    }
  }
}

TEST(Exercise, TheSkewPageSaysSkewAndNamesTheLines) {
  exercise ex = cube_task();
  const outcome o = ex.click({405, 170});
  EXPECT_EQ(o.lines, (std::vector<int>{edge_line(ex, 0, 1), edge_line(ex, 2, 6)}));
  const std::vector<std::string> lines = page_lines(ex.page());
  EXPECT_EQ(lines[0], "   Точки пересечения нет: скрещиваются");
  EXPECT_EQ(lines[1], "ребро фронтальной и верхней граней");
  EXPECT_EQ(lines[2], "и ребро правой и задней граней -");
}

TEST(Exercise, ThePupilsStepsAndTheirNames) {
  exercise ex = cube_task();
  // P from A: the plumb line AA1 and its foot A1.
  click_point(ex, 0);
  outcome o = ex.project();
  ASSERT_EQ(o.what, happened::drawn);
  EXPECT_EQ(names_of(ex, o.points), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(ex.lines()[static_cast<std::size_t>(o.lines[0])].role, line_role::plumb);
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"AA1", "A", "A1"}));
  // B and its foot, then AB and A1B1 meet in the trace point P.
  click_point(ex, 1);
  ex.project();
  click_point(ex, 0);
  o = click_point(ex, 1);
  EXPECT_EQ(ex.page().id, exercise_template::line_drawn);
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"прямая AB"}));
  const int ab = o.lines[0];
  EXPECT_EQ(ex.lines()[static_cast<std::size_t>(ab)].role, line_role::pair);
  click_point(ex, 11);  // A1
  const int a1b1 = click_point(ex, 12).lines[0];
  o = ex.click(*ex.where({target_kind::crossing, ab, a1b1}));
  ASSERT_EQ(o.what, happened::drawn);
  EXPECT_EQ(names_of(ex, o.points), (std::vector<std::string>{"P"}));
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"P", "прямая AB", "прямая A1B1"}));
  // The trace through P and C: a line of the base and the cutting plane.
  click_point(ex, o.points[0]);
  const int trace = click_point(ex, 2).lines[0];
  EXPECT_EQ(ex.lines()[static_cast<std::size_t>(trace)].role, line_role::trace);
  EXPECT_EQ(ex.line_phrase(trace, grammatical_case::nominative), "прямая PC");
  // Where it meets the front bottom edge: K1, on the edge; the left bottom edge extended:
  // T1; and the edge is drawn on to T1.
  o = ex.click(*ex.where({target_kind::crossing, edge_line(ex, 4, 5), trace}));
  EXPECT_EQ(names_of(ex, o.points), (std::vector<std::string>{"K1"}));
  const int left_bottom = edge_line(ex, 4, 7);
  o = ex.click(*ex.where({target_kind::crossing, left_bottom, trace}));
  EXPECT_EQ(names_of(ex, o.points), (std::vector<std::string>{"T1"}));
  const pixel t1 = ex.points()[static_cast<std::size_t>(o.points[0])].px;
  const segment shown = *ex.lines()[static_cast<std::size_t>(left_bottom)].shown;
  EXPECT_NEAR(std::min(distance(shown.from, t1), distance(shown.to, t1)), 0, 1e-9);
  // The edge is named by its faces while its ends have no names, by them once they have.
  EXPECT_EQ(ex.line_phrase(left_bottom, grammatical_case::dative), "ребру левой и нижней граней");
  click_point(ex, corner(4));
  click_point(ex, corner(7));  // the edge itself: nothing drawn, but its ends are named now
  EXPECT_EQ(ex.page().id, exercise_template::already_line);
  EXPECT_EQ(ex.line_phrase(left_bottom, grammatical_case::nominative), "ребро V2V1") << "vertices, not section points";
  // Two diagonals of the front face cross off the cutting plane and off the edges: N1.
  click_point(ex, corner(0));
  const int d1 = click_point(ex, corner(5)).lines[0];
  click_point(ex, corner(1));
  const int d2 = click_point(ex, corner(4)).lines[0];
  o = ex.click(*ex.where({target_kind::crossing, d1, d2}));
  EXPECT_EQ(names_of(ex, o.points), (std::vector<std::string>{"N1"}));
  EXPECT_EQ(ex.lines()[static_cast<std::size_t>(d1)].role, line_role::auxiliary);
  // A parallel through B to the top back edge (the front and the back are parallel).
  click_point(ex, 1);
  o = ex.click({355, 135});
  ASSERT_EQ(o.what, happened::drawn);
  EXPECT_EQ(ex.page().id, exercise_template::parallel_drawn);
  EXPECT_EQ(test::page_fault(ex.page()), "");
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"B", "ребру верхней и задней граней"}));
  EXPECT_EQ(ex.line_phrase(o.lines[0], grammatical_case::nominative), "прямая через т. B");
  for (std::size_t k = 0; k < kMistakeKinds; ++k) EXPECT_EQ(ex.mistakes(static_cast<mistake>(k)), 0);
}

TEST(Exercise, HintsNameAsLessonModeDoes) {
  // A pupil who only asks hints gets the points lesson mode names, in its order.
  struct Row {
    const model& m;
    std::array<face_point, 3> chosen;
    std::vector<std::string> names;
    const char* trace;
  };
  const auto at = [](double x, double y, double base_y) {  // a tetrahedron point from its pixel
    return vec3{(x - 255) + base_y - 225, base_y - y, r2 * (225 - base_y)};
  };
  const std::vector<Row> rows = {
      {test::cube_model(), kCubeTask, {"A1", "B1", "P", "K1", "K2", "K3", "T1", "K4", "K5", "T2", "K6"}, "прямая CP"},
      {test::tetra_model(),
       {{{at(349, 162, 233.02), 3}, {at(300, 195, 249.43), 1}, {at(357, 213, 247.50), 2}}},
       {"A1", "B1", "C1", "P", "X", "K1", "K2", "K3", "K4"},
       "прямая PX"},
  };
  for (const Row& r : rows) {
    const plan p = test::plan_of(r.m, r.chosen);
    exercise ex(r.m, p, tolerance_for(r.m));
    std::vector<std::string> names;
    std::string trace;
    while (!ex.done()) {
      const outcome o = ex.hint();
      for (const std::string& n : names_of(ex, o.points)) names.push_back(n);
      for (const int l : o.lines) {
        if (ex.lines()[static_cast<std::size_t>(l)].role == line_role::trace) trace = ex.line_phrase(l, grammatical_case::nominative);
      }
    }
    EXPECT_EQ(names, r.names);
    EXPECT_EQ(trace, r.trace);
    for (const known_place& k : ex.points()) {
      const auto in_plan = std::find_if(p.points.begin(), p.points.end(), [&](const point_def& d) {
        return std::hypot(d.at.x - k.at.x, d.at.y - k.at.y, d.at.z - k.at.z) < 1e-6 && !d.name.empty();
      });
      if (in_plan != p.points.end() && k.vertex < 0) {
        EXPECT_EQ(k.name, in_plan->name);
      }
    }
  }
}

TEST(Exercise, TheTraceIsPXWhicheverWayItIsDrawn) {
  // The tetrahedron's task: hints up to its trace points, then the trace from X to P.
  const auto at = [](double x, double y, double base_y) {
    return vec3{(x - 255) + base_y - 225, base_y - y, r2 * (225 - base_y)};
  };
  exercise ex = exercise_of(test::tetra_model(), {{{at(349, 162, 233.02), 3}, {at(300, 195, 249.43), 1}, {at(357, 213, 247.50), 2}}});
  const auto named = [&](const std::string& n) -> std::optional<int> {
    for (std::size_t i = 0; i < ex.points().size(); ++i)
      if (ex.points()[i].name == n) return static_cast<int>(i);
    return std::nullopt;
  };
  for (int hints = 0; !(named("P") && named("X")) && hints < 20; ++hints) ex.hint();
  ASSERT_TRUE(named("P") && named("X"));
  click_point(ex, *named("X"));
  const outcome o = click_point(ex, *named("P"));
  ASSERT_EQ(o.what, happened::drawn);
  EXPECT_EQ(ex.line_phrase(o.lines[0], grammatical_case::nominative), "прямая PX");
}

TEST(Exercise, InternalProjectionsPointsAreQAndR) {
  // Cube: nearly level, by internal projection (a case of the planner's table).
  const model& m = test::cube_model();
  const auto mix = [&](std::vector<std::pair<int, double>> parts) {
    vec3 p;
    for (const auto& [v, w] : parts) {
      const vec3& q = m.vertices[static_cast<std::size_t>(v)].at;
      p = {p.x + w * q.x, p.y + w * q.y, p.z + w * q.z};
    }
    return p;
  };
  const plan p = test::plan_of(m, {{{mix({{0, 0.52}, {4, 0.48}}), 1},
                                    {mix({{1, 0.25}, {2, 0.25}, {5, 0.25}, {6, 0.25}}), 4},
                                    {mix({{3, 0.51}, {7, 0.49}}), 2}}});
  ASSERT_EQ(p.how, method::internal);
  exercise ex(m, p, tolerance_for(m));
  std::vector<std::string> letters;
  while (!ex.done()) {
    for (const std::string& n : names_of(ex, ex.hint().points)) letters.push_back(n.substr(0, 1));
  }
  // Points of the base off the edges' lines are Q, of the cutting plane off the base R.
  EXPECT_NE(std::find(letters.begin(), letters.end(), "Q"), letters.end());
  EXPECT_NE(std::find(letters.begin(), letters.end(), "R"), letters.end());
  EXPECT_EQ(ex.polygon().size(), 4u);
}

TEST(Exercise, SelectionAndKeys) {
  exercise ex = cube_task();
  EXPECT_EQ(ex.page().id, exercise_template::opening);
  EXPECT_EQ(click_point(ex, 0).what, happened::selected);
  EXPECT_EQ(ex.selected(), 0);
  EXPECT_EQ(ex.page().id, exercise_template::selected);
  EXPECT_EQ(test::page_fault(ex.page()), "");
  EXPECT_EQ(click_point(ex, 0).what, happened::unselected);
  EXPECT_EQ(ex.selected(), -1);
  // P, or a click on a line, with no point selected; ENTER with nothing chosen by Tab.
  EXPECT_EQ(ex.project().what, happened::notice);
  EXPECT_EQ(ex.page().id, exercise_template::choose_point);
  EXPECT_EQ(ex.click({320, 270}).what, happened::notice);  // the front bottom edge
  EXPECT_EQ(ex.page().id, exercise_template::choose_point);
  EXPECT_EQ(ex.enter().what, happened::notice);
  EXPECT_EQ(ex.page().id, exercise_template::choose_by_tab);
  EXPECT_EQ(test::page_fault(ex.page()), "");
  // Tab from nothing goes to what is nearest the last click, the front bottom edge it was
  // on; Shift+Tab from the first to the last, Tab back to the first.
  const std::vector<target> cycle = ex.cycle();
  ex.tab();
  EXPECT_EQ(ex.focus(), cycle.front());
  EXPECT_EQ(ex.focus(), (target{target_kind::line, edge_line(ex, 4, 5), -1}));
  ex.shift_tab();
  EXPECT_EQ(ex.focus(), cycle.back());
  ex.tab();
  EXPECT_EQ(ex.focus(), cycle.front());
  // ENTER takes the focus: A selected, and Tab starts from A; on to B, ENTER: the line AB.
  ASSERT_TRUE(tab_to(ex, {target_kind::point, 0, -1}));
  EXPECT_EQ(ex.enter().what, happened::selected);
  EXPECT_EQ(ex.cycle().front(), (target{target_kind::point, 0, -1}));
  ASSERT_TRUE(tab_to(ex, {target_kind::point, 1, -1}));
  const outcome o = ex.enter();
  EXPECT_EQ(o.what, happened::drawn);
  EXPECT_EQ(ex.line_phrase(o.lines[0], grammatical_case::nominative), "прямая AB");
  // A crossing taken by Tab and ENTER; ENTER again: the point is there already.
  exercise keys = cube_task();
  const target skew{target_kind::crossing, edge_line(keys, 0, 1), edge_line(keys, 2, 6)};
  ASSERT_TRUE(tab_to(keys, skew));
  EXPECT_EQ(keys.enter().error, mistake::skew_crossing);
  const target bottom{target_kind::crossing, edge_line(keys, 4, 5), edge_line(keys, 7, 6)};
  const std::vector<target> all = keys.cycle();
  EXPECT_EQ(std::find(all.begin(), all.end(), bottom), all.end()) << "parallel edges have parallel pictures: no crossing";
  click_point(keys, corner(0));
  const int d1 = click_point(keys, corner(5)).lines[0];
  click_point(keys, corner(1));
  const int d2 = click_point(keys, corner(4)).lines[0];
  const target centre{target_kind::crossing, d1, d2};
  ASSERT_TRUE(tab_to(keys, centre));
  EXPECT_EQ(keys.enter().what, happened::drawn);
  EXPECT_EQ(keys.enter().what, happened::notice);
  EXPECT_EQ(keys.page().id, exercise_template::already_point);
  // The line through two corners of an edge is the edge.
  click_point(keys, corner(2));
  EXPECT_EQ(click_point(keys, corner(6)).what, happened::notice);
  EXPECT_EQ(keys.page().id, exercise_template::already_line);
}

TEST(Exercise, BackspaceTakesTheLastStepBack) {
  exercise ex = cube_task();
  EXPECT_EQ(ex.undo().what, happened::notice);
  EXPECT_EQ(ex.page().id, exercise_template::nothing_to_undo);
  const std::size_t points = ex.points().size(), lines = ex.lines().size();
  click_point(ex, 0);
  ex.project();
  ex.click({600, 20});  // a mistake: it stays counted
  click_point(ex, 1);
  EXPECT_EQ(ex.undo().what, happened::undone);  // the selection goes, the step with it
  EXPECT_EQ(ex.selected(), -1);
  EXPECT_EQ(ex.page().id, exercise_template::undone);
  EXPECT_EQ(ex.points().size(), points);
  EXPECT_EQ(ex.lines().size(), lines);
  EXPECT_EQ(ex.steps(), 0);
  EXPECT_EQ(ex.mistakes(mistake::nothing_here), 1);
  // The name is free again; a hint taken back stays counted.
  click_point(ex, 0);
  EXPECT_EQ(names_of(ex, ex.project().points), (std::vector<std::string>{"A1"}));
  ex.hint();
  ex.undo();
  EXPECT_EQ(ex.hints(), 1);
  EXPECT_EQ(ex.steps(), 1);
}

TEST(Exercise, AHintGoesOnFromThePupilsSteps) {
  exercise ex = cube_task();
  click_point(ex, 0);
  ex.project();  // the plan's first step, by the pupil
  click_point(ex, 5);
  const outcome o = ex.hint();  // the selection goes; the plan's next step: B's perpendicular
  EXPECT_EQ(o.what, happened::hinted);
  EXPECT_EQ(ex.selected(), -1);
  EXPECT_EQ(ex.page().id, exercise_template::hint_plumb);
  EXPECT_EQ(test::page_fault(ex.page()), "");
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"B", "BB1", "B1"}));
  EXPECT_EQ(ex.hints(), 1);
  // The plan's join of A and B, explained by their plane.
  ex.hint();
  EXPECT_EQ(ex.page().id, exercise_template::hint_join);
  EXPECT_EQ(ex.page().names, (std::vector<std::string>{"A", "B", "секущей плоскости"}));
}

TEST(Exercise, DoneByAnyCorrectConstruction) {
  // The diagonal plane through the top front and the bottom back edges: the pupil joins
  // the corners in the right and the left faces, with no trace at all.
  const model& m = test::cube_model();
  const double d = 35 * r2;
  exercise ex = exercise_of(m, {{{{70, 100, 0}, 3}, {{80, 100, 0}, 1}, {{50, 0, d}, 5}}});
  click_point(ex, corner(1));
  click_point(ex, corner(6));
  EXPECT_FALSE(ex.done());
  click_point(ex, corner(0));
  click_point(ex, corner(7));
  ASSERT_TRUE(ex.done());
  EXPECT_EQ(ex.polygon().size(), 4u);
  EXPECT_EQ(ex.page().id, exercise_template::summary);
  EXPECT_EQ(test::page_fault(ex.page()), "");
  EXPECT_EQ(ex.page().names[1], "2");  // steps
  EXPECT_EQ(ex.page().names[2], "0");  // hints
  std::string chain = ex.page().names[0];
  for (const char* k : {"K1", "K2", "K3", "K4"}) {
    const auto at = chain.find(k);
    ASSERT_NE(at, std::string::npos) << k;
    chain.erase(at, 2);
  }
  EXPECT_EQ(chain, "");
  // Over: every action leaves it as it is.
  EXPECT_EQ(ex.hint().what, happened::finished);
  EXPECT_EQ(ex.undo().what, happened::finished);
  EXPECT_EQ(ex.click({600, 20}).what, happened::finished);
  EXPECT_EQ(ex.enter().what, happened::finished);
  EXPECT_EQ(ex.project().what, happened::finished);
  EXPECT_EQ(ex.tab().what, happened::finished);
  EXPECT_EQ(ex.shift_tab().what, happened::finished);
  EXPECT_EQ(ex.focus().kind, target_kind::none);
}

TEST(Exercise, TheSummaryCountsEachKind) {
  exercise ex = cube_task();
  ex.click({600, 20});
  ex.click({600, 20});
  ex.click({405, 172});
  click_point(ex, 2);
  ex.project();
  while (!ex.done()) ex.hint();
  const std::vector<std::string>& n = ex.page().names;
  EXPECT_EQ(std::vector<std::string>(n.begin() + 1, n.end()),
            (std::vector<std::string>{"19", "19", "0", "1", "0", "1", "0", "2"}));
  EXPECT_EQ(page_lines(ex.page()).back(), "параллельных - 0, щелчок мимо - 2.");
}

TEST(Exercise, ASeriesOfNamesUsedUp) {
  // Round after round in the front face: every pair of its known points joined, every
  // crossing of its lines marked, until a series has no name left.
  exercise ex = cube_task();
  const auto in_front = [](const vec3& p) { return std::abs(p.z) < 1e-9; };
  bool used_up = false;
  for (int round = 0; round < 4 && !used_up; ++round) {
    const std::size_t known = ex.points().size();
    for (std::size_t i = 0; i < known && !used_up; ++i) {
      for (std::size_t j = i + 1; j < known && !used_up; ++j) {
        if (!in_front(ex.points()[i].at) || !in_front(ex.points()[j].at)) continue;
        if (ex.selected() >= 0) click_point(ex, ex.selected());  // two points at one pixel: start afresh
        click_point(ex, static_cast<int>(i));
        click_point(ex, static_cast<int>(j));
      }
    }
    const std::size_t drawn = ex.lines().size();
    const auto line_in_front = [&](std::size_t i) {
      const ruled_line& l = ex.lines()[i];
      return in_front(l.through) && std::abs(l.dir.z) < 1e-9;
    };
    for (std::size_t i = 0; i < drawn && !used_up; ++i) {
      for (std::size_t j = i + 1; j < drawn && !used_up; ++j) {
        if (!line_in_front(i) || !line_in_front(j)) continue;
        const auto at = ex.where({target_kind::crossing, static_cast<int>(i), static_cast<int>(j)});
        if (!at || ex.resolve(*at).kind != target_kind::crossing) continue;
        const std::size_t before = ex.points().size();
        const outcome o = ex.click(*at);
        used_up = o.what == happened::notice && ex.page().id == exercise_template::too_many;
        EXPECT_EQ(ex.points().size(), before + (o.what == happened::drawn ? 1 : 0));
      }
    }
  }
  ASSERT_TRUE(used_up);
  int last = 0, beyond = 0;
  for (const known_place& k : ex.points()) {
    last += k.name == "K99" || k.name == "N99";
    beyond += k.name == "K100" || k.name == "N100";
  }
  EXPECT_EQ(last, 1);
  EXPECT_EQ(beyond, 0);
  for (std::size_t k = 0; k < kMistakeKinds; ++k) EXPECT_EQ(ex.mistakes(static_cast<mistake>(k)), 0);
}

TEST(Exercise, TheFaceItselfIsDoneFromTheStart) {
  const model& m = test::tetra_model();
  const auto base = [&](double a, double b, double c) {
    const vec3 &p = m.vertices[1].at, &q = m.vertices[2].at, &s = m.vertices[3].at;
    return vec3{a * p.x + b * q.x + c * s.x, 0, a * p.z + b * q.z + c * s.z};
  };
  exercise ex = exercise_of(m, {{{base(0.5, 0.5, 0), 4}, {base(0, 0.2, 0.8), 4}, {base(0.3, 0.3, 0.4), 4}}});
  EXPECT_TRUE(ex.done());
  EXPECT_EQ(ex.polygon().size(), 3u);
  EXPECT_EQ(ex.page().id, exercise_template::summary);
  EXPECT_THROW(exercise(m, test::plan_of(m, {{{base(0.5, 0.5, 0), 4}, {base(0.5, 0.5, 0), 4}, {base(0.3, 0.3, 0.4), 4}}}),
                        tolerance_for(m)),
               std::invalid_argument);
}

}  // namespace
}  // namespace construct
