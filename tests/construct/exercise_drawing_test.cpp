// What exercise mode's drawing shows, on the programs' figures: the labels of the named
// points (the chosen first, clear of the marks and of each other where there is room, one
// beyond the window at its arrow, none for the figure's own letters S and O), and the
// planes shown beside a refused skew crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "construct/exercise_drawing.h"
#include "tests/construct/figures.h"
#include "tests/support/lesson.h"

namespace construct {
namespace {

const double r2 = std::sqrt(2.0);

// Cube task 0, as in the exercise's tests: A on the top, B on the front, C on the bottom.
const std::array<face_point, 3> kCubeTask = {{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}};

exercise finished_by_hints(const model& m, const plan& p) {
  exercise ex(m, p, tolerance_for(m));
  while (!ex.done()) ex.hint();
  return ex;
}

box mark_at(const pixel& q) {
  const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
  return {x - 2, y - 2, x + 2, y + 2};
}

TEST(ExerciseDrawing, LabelsAsLessonModePlacesThem) {
  struct Row {
    const char* name;
    const model& m;
    plan p;
    std::span<const box> letters;
  };
  const std::vector<Row> rows = {
      {"the cube's task", test::cube_model(), test::plan_of(test::cube_model(), kCubeTask), {}},
      {"a tetrahedron section", test::tetra_model(),
       korvelin::test::plan_for(test::tetra_model(), {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}}),
       pyra::figure_letters},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const exercise ex = finished_by_hints(r.m, r.p);
    const std::vector<label> labels = exercise_labels(ex, r.letters);
    ASSERT_GE(labels.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(labels[i].point, static_cast<int>(i)) << "the chosen first";
    std::vector<std::string> texts;
    for (const label& l : labels) texts.push_back(l.text);
    for (const char* own : {"S", "O"}) EXPECT_EQ(std::find(texts.begin(), texts.end(), own), texts.end()) << own;
    // Each named point once; no label over a mark, a figure letter or a label before it.
    std::size_t named = 0;
    for (std::size_t i = 0; i < ex.points().size(); ++i) {
      const known_place& k = ex.points()[i];
      named += !k.name.empty() && !(k.vertex >= 0 && i >= kChosenPoints && !r.m.vertices[static_cast<std::size_t>(k.vertex)].name.empty());
    }
    EXPECT_EQ(labels.size(), named);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t p = 0; p < ex.points().size(); ++p) {
        if (marked(ex, p) && r.m.window.contains(ex.points()[p].px)) {
          EXPECT_EQ(overlap(labels[i].back, mark_at(ex.points()[p].px)), 0) << labels[i].text << " over a mark";
        }
      }
      for (const box& b : r.letters) EXPECT_EQ(overlap(labels[i].back, b), 0) << labels[i].text;
      for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(overlap(labels[i].back, labels[j].back), 0) << labels[i].text;
    }
  }
}

TEST(ExerciseDrawing, APointBeyondTheWindowIsLabelledAtItsArrow) {
  // A cube section with a point of the construction beyond the drawing.
  const model& m = test::cube_model();
  const exercise ex = finished_by_hints(m, korvelin::test::plan_for(m, {{327, 270, '1'}, {381, 168, '4'}, {274, 189, '2'}}));
  int beyond = 0;
  for (const label& l : exercise_labels(ex, {})) {
    const pixel px = ex.points()[static_cast<std::size_t>(l.point)].px;
    if (m.window.contains(px)) continue;
    ++beyond;
    const arrow a = arrow_to(m, px);
    EXPECT_EQ(l.anchor.x, a.tail.x);
    EXPECT_EQ(l.anchor.y, a.tail.y);
  }
  EXPECT_GT(beyond, 0);
}

TEST(ExerciseDrawing, TheSkewCrossingsPlanesAndHowAPlaneIsShown) {
  const model& m = test::cube_model();
  exercise ex(m, test::plan_of(m, kCubeTask), tolerance_for(m));
  // The top front edge and the back right upright edge, crossing in the picture only.
  const outcome o = ex.click({405, 170});
  ASSERT_EQ(o.error, mistake::skew_crossing);
  const std::array<int, 2> planes = planes_apart(ex, o.lines[0], o.lines[1]);
  const auto face_of = [&](int w) { return ex.planes()[static_cast<std::size_t>(w)].face; };
  ASSERT_GE(planes[0], 0);
  ASSERT_GE(planes[1], 0);
  EXPECT_EQ(m.faces[static_cast<std::size_t>(face_of(planes[0]))].digit, 1) << "the front face";
  EXPECT_EQ(m.faces[static_cast<std::size_t>(face_of(planes[1]))].digit, 4) << "the right face";
  // A face by its corners; the cutting plane by A, B and C; a vertical plane by its stretch
  // from the base up to the top over its edge, or, through an upright edge, over to the
  // chosen point it was taken through.
  const auto near = [](const pixel& a, const pixel& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; };
  const std::vector<pixel> front = plane_patch(ex, planes[0]);
  ASSERT_EQ(front.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const int v = m.faces[static_cast<std::size_t>(face_of(planes[0]))].vertices[i];
    EXPECT_TRUE(near(front[i], m.to_pixel(m.vertices[static_cast<std::size_t>(v)].at)));
  }
  int vertical = 0, upright = 0;
  for (std::size_t w = 0; w < ex.planes().size(); ++w) {
    const work_plane& p = ex.planes()[w];
    const std::vector<pixel> patch = plane_patch(ex, static_cast<int>(w));
    if (p.kind == plane_kind::cutting) {
      ASSERT_EQ(patch.size(), 3u);
      for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(near(patch[i], ex.points()[i].px));
    }
    if (p.kind != plane_kind::vertical) continue;
    ++vertical;
    ASSERT_EQ(patch.size(), 4u);
    // Its corners: two on the base, two at the top (the cube's height, 100).
    const edge& e = ex.edges()[static_cast<std::size_t>(p.edge)];
    const vec3 a = m.vertices[static_cast<std::size_t>(e.a)].at, b = m.vertices[static_cast<std::size_t>(e.b)].at;
    EXPECT_TRUE(near(patch[0], m.to_pixel({a.x, 0, a.z})));
    EXPECT_TRUE(near(patch[3], m.to_pixel({a.x, 100, a.z})));
    if (std::abs(a.x - b.x) + std::abs(a.z - b.z) > 1e-9) {
      EXPECT_TRUE(near(patch[1], m.to_pixel({b.x, 0, b.z})));
      continue;
    }
    ++upright;
    bool to_a_chosen_point = false;
    for (std::size_t i = 0; i < kChosenPoints; ++i) {
      const vec3 g = ex.points()[i].at;
      to_a_chosen_point |= near(patch[1], m.to_pixel({g.x, 0, g.z})) && near(patch[2], m.to_pixel({g.x, 100, g.z}));
    }
    EXPECT_TRUE(to_a_chosen_point);
  }
  EXPECT_GT(vertical, 0);
  EXPECT_GT(upright, 0);
}

}  // namespace
}  // namespace construct
