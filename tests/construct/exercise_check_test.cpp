// The checks of exercise mode on their own: the work planes of the cube and the
// tetrahedron, which lines through two points and which parallels are ruler steps, lines
// meeting, parallel and skew by the mixed product (at the policy's edge too); and the
// picture's rules on a small scene: a point before a crossing before a line, the reaches,
// a pair that meets first among pictures crossing at one pixel, a crossing off both lines'
// drawn stretches not on screen, and Tab's order, nearest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "construct/check.h"
#include "construct/picture.h"
#include "construct/space.h"
#include "tests/construct/figures.h"

namespace construct {
namespace {

const double r2 = std::sqrt(2.0), d = 35 * r2;  // the cube's depth

// The cube of cube task 0: A on the top, B on the front, C on the bottom.
struct cube_task {
  const model& m = test::cube_model();
  const tolerance tol = tolerance_for(m);
  const std::array<vec3, 3> chosen = {{{10, 100, 20 * r2}, {10, 33, 0}, {80, 0, 10 * r2}}};
  const plan p = test::plan_of(m, {{{chosen[0], 3}, {chosen[1], 1}, {chosen[2], 5}}});
  const work_space space{m, edges_of(m), p.alpha, chosen, tol};
  const vec3& v(int i) const { return m.vertices[static_cast<std::size_t>(i)].at; }
};

TEST(ExerciseChecks, WorkPlanes) {
  const cube_task c;
  // Six faces (the base last of them), the cutting plane, the vertical planes of the eight
  // level edges, and of the four upright edges with each chosen point.
  ASSERT_EQ(c.space.planes().size(), 6u + 1 + 8 + 4 * 3);
  EXPECT_EQ(c.space.plane_at(c.space.base()).face, c.m.base);
  EXPECT_EQ(c.space.plane_at(c.space.cutting()).kind, plane_kind::cutting);
  // The upper front left corner: the front, left and top faces; the vertical planes of the
  // level edges in the front and the left face (those faces again), of its upright edge
  // with A, B and C, and of the front right upright edge with B (on the front face).
  std::vector<int> kinds(3, 0);
  for (const int w : c.space.holding(c.v(0))) ++kinds[static_cast<std::size_t>(c.space.plane_at(w).kind)];
  EXPECT_EQ(kinds, (std::vector<int>{3, 0, 4 + 3 + 1}));
  // A chosen point lies in the cutting plane; the tetrahedron's O in the vertical planes of
  // the three lateral edges (O is the apex's foot) and the base.
  EXPECT_NE(std::find(c.space.holding(c.chosen[1]).begin(), c.space.holding(c.chosen[1]).end(), c.space.cutting()),
            c.space.holding(c.chosen[1]).end());
  const model& t = test::tetra_model();
  const work_space tet(t, edges_of(t), {{0, 1, 0}, 50}, {{{10, 50, 0}, {20, 50, 0}, {30, 50, 10}}}, tolerance_for(t));
  EXPECT_EQ(tet.planes().size(), 4u + 1 + 6);
  int vertical = 0;
  for (const int w : tet.holding(t.vertices[4].at)) vertical += tet.plane_at(w).kind == plane_kind::vertical;
  EXPECT_EQ(vertical, 3);  // the lateral edges' planes, not the base edges
}

TEST(ExerciseChecks, WhichLinesThroughTwoPointsAreSteps) {
  const cube_task c;
  const vec3 a = c.chosen[0], b = c.chosen[1], low = c.chosen[2];
  const vec3 centre{50, 50, 0};           // the front face's centre, off the cutting plane
  const vec3 back_centre{50, 50, d};      // the back face's
  const vec3 above{60, 50, 20};           // inside the cube, over C's neighbourhood
  struct Row {
    const char* name;
    vec3 p, q;
    bool step;
  };
  const std::vector<Row> rows = {
      {"two points of the cutting plane", a, b, true},
      {"two corners of one face", c.v(0), c.v(5), true},
      {"two points of the base", low, c.v(6), true},
      {"a corner and the far corner", c.v(0), c.v(6), false},
      {"two face centres, front and back", centre, back_centre, false},
      {"a point and its projection", above, {60, 0, 20}, true},
      {"a point and a base point not below it", above, {61, 0, 20}, false},
      {"a chosen point and a corner of an upright edge (internal projection's plane)", a, c.v(6), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.space.joinable(r.p, c.space.holding(r.p), r.q, c.space.holding(r.q)), r.step);
    EXPECT_EQ(c.space.joinable(r.q, c.space.holding(r.q), r.p, c.space.holding(r.p)), r.step);
  }
}

TEST(ExerciseChecks, WhichParallelsAreSteps) {
  const cube_task c;
  const auto edge_planes = [&](int a, int b) { return c.space.holding(c.v(a), c.v(b) - c.v(a)); };
  struct Row {
    const char* name;
    vec3 point;
    int a, b;  // the edge
    bool step;
  };
  const std::vector<Row> rows = {
      {"in the face of the edge", c.chosen[1], 4, 5, true},
      {"in the face parallel to the edge's face", c.chosen[1], 3, 2, true},
      {"in the top, to a base edge: parallel planes", c.chosen[0], 4, 7, true},
      {"to an upright edge: the perpendicular", {60, 50, 20}, 1, 5, true},
      {"in the front, to the top right edge", c.chosen[1], 1, 2, false},
      {"inside the cube, to a base edge", {60, 50, 20}, 4, 5, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.space.parallel_allowed(c.space.holding(r.point), edge_planes(r.a, r.b), c.v(r.b) - c.v(r.a)), r.step);
  }
}

TEST(ExerciseChecks, CrossingsMeetAreParallelOrSkew) {
  const cube_task c;
  const vec3 x{1, 0, 0}, up{0, 1, 0};
  struct Row {
    const char* name;
    vec3 p1, d1, p2, d2;
    crossing_kind kind;
    vec3 at;
  };
  const double meet = c.tol.meet;
  const std::vector<Row> rows = {
      {"two edges of a face at their corner", c.v(4), x, c.v(4), up, crossing_kind::meet, c.v(4)},
      {"lines of one plane", {0, 0, 0}, {1, 1, 0}, {10, 0, 0}, {-1, 1, 0}, crossing_kind::meet, {5, 5, 0}},
      {"the top front edge and the back right upright edge", c.v(0), x, c.v(2), up, crossing_kind::skew, {}},
      {"opposite edges of the top and the bottom", c.v(0), x, c.v(7), x, crossing_kind::parallel, {}},
      {"apart by the policy's meet: they meet", {0, 0, 0}, x, {5, -5, 0.9 * meet}, up, crossing_kind::meet, {5, 0, 0}},
      {"apart by a little more: skew", {0, 0, 0}, x, {5, -5, 1.1 * meet}, up, crossing_kind::skew, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const crossing_check k = c.space.crossing(r.p1, r.d1, r.p2, r.d2);
    EXPECT_EQ(k.kind, r.kind);
    if (r.kind == crossing_kind::meet) {
      EXPECT_NEAR(k.at.x, r.at.x, 1e-9);
      EXPECT_NEAR(k.at.y, r.at.y, 1e-9);
      EXPECT_NEAR(k.at.z, r.at.z, 1e-6);
    }
  }
}

// A small scene: points 0 at (100, 100) and 1 just beyond the window; lines 0 and 1
// crossing at (200, 200), line 2 through that pixel too, line 3 the level line y = 300.
scene small_scene() {
  scene s{{0, 0, 600, 400}, {{100, 100}, {603, 100}}, {}};
  const auto line = [&](pixel a, pixel b) {
    s.lines.push_back({a, {b.x - a.x, b.y - a.y}, clip(s.window, a, b, -INFINITY, INFINITY)});
  };
  line({0, 0}, {400, 400});
  line({0, 400}, {400, 0});
  line({200, 0}, {200, 400});
  line({0, 300}, {600, 300});
  return s;
}

TEST(ExercisePicture, WhatAClickFinds) {
  const scene s = small_scene();
  const auto none_meet = [](int, int) { return false; };
  const auto meets_0_2 = [](int a, int b) { return a == 0 && b == 2; };
  struct Row {
    const char* name;
    pixel at;
    line_pair_test meets;
    target found;
  };
  const std::vector<Row> rows = {
      {"a point within 6 px, on a line too", {104, 104}, none_meet, {target_kind::point, 0, -1}},
      {"a crossing within 6 px, before the lines", {205, 200}, none_meet, {target_kind::crossing, 0, 1}},
      {"of pictures crossing at one pixel, a pair that meets", {203, 200}, meets_0_2, {target_kind::crossing, 0, 2}},
      {"a crossing just beyond reach: the nearest line", {200, 207}, none_meet, {target_kind::line, 2, -1}},
      {"a line within 4 px", {500, 296}, none_meet, {target_kind::line, 3, -1}},
      {"5 px off a line: nothing", {500, 305}, none_meet, {}},
      {"a point beyond the window is never clicked", {599, 100}, none_meet, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(resolve(s, r.at, r.meets), r.found);
  }
  EXPECT_NEAR(where(s, {target_kind::crossing, 1, 3})->x, 100, 1e-9);
}

TEST(ExercisePicture, TabsOrderNearestFirst) {
  const scene s = small_scene();
  // From (590, 300); lines 0 and 1 meet at a known point in space: Tab leaves that crossing out.
  const std::vector<target> order = cycle(s, {590, 300}, [](int a, int b) { return a == 0 && b == 1; });
  const std::vector<target> expected = {
      {target_kind::line, 3, -1},     // on it
      {target_kind::point, 1, -1},    // 200 px, beyond the window
      {target_kind::line, 0, -1},     // 215 px to its end at (400, 400)
      {target_kind::crossing, 0, 3},  // 290 px
      {target_kind::line, 1, -1},     // 346 px
      {target_kind::crossing, 2, 3},  // 390 px, before the line as near
      {target_kind::line, 2, -1},     // 390 px
      {target_kind::crossing, 0, 2},  // 403 px, both
      {target_kind::crossing, 1, 2},
      {target_kind::crossing, 1, 3},  // 490 px
      {target_kind::point, 0, -1},    // 529 px
  };
  EXPECT_EQ(order, expected);
}

TEST(ExercisePicture, ACrossingOffBothDrawnStretchesIsNotOnScreen) {
  // Two edges' stretches whose lines cross at (300, 350) beyond both, and a line across the
  // window crossing the first edge's line at (400, 350) beyond that edge.
  scene s{{0, 0, 600, 400}, {}, {}};
  s.lines.push_back({{100, 350}, {50, 0}, segment{{100, 350}, {150, 350}}});
  s.lines.push_back({{300, 50}, {0, 50}, segment{{300, 50}, {300, 100}}});
  s.lines.push_back({{400, 0}, {0, 400}, clip(s.window, {400, 0}, {400, 400}, -INFINITY, INFINITY)});
  const auto meets = [](int, int) { return true; };
  EXPECT_EQ(resolve(s, {300, 350}, meets), target{}) << "nothing on screen there";
  EXPECT_EQ(resolve(s, {401, 349}, meets), (target{target_kind::crossing, 0, 2}));
  const std::vector<target> order = cycle(s, {0, 0}, [](int, int) { return false; });
  EXPECT_EQ(std::count(order.begin(), order.end(), target{target_kind::crossing, 0, 1}), 0);
  EXPECT_EQ(std::count(order.begin(), order.end(), target{target_kind::crossing, 0, 2}), 1);
}

TEST(ExercisePicture, Clipping) {
  const window_rect w{0, 0, 600, 400};
  const auto whole = clip(w, {-100, 200}, {0, 200}, -INFINITY, INFINITY);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->from.x, 0);
  EXPECT_EQ(whole->to.x, 600);
  const auto part = clip(w, {100, 100}, {200, 100}, 0, 1.5);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->to.x, 250);
  EXPECT_FALSE(clip(w, {-100, -10}, {0, -10}, -INFINITY, INFINITY));  // above the window
  EXPECT_TRUE(clip(w, {50, 50}, {50, 50}, -INFINITY, INFINITY));      // seen end-on, inside
}

}  // namespace
}  // namespace construct
