// The tetrahedron program's computations on the worked values: the model against its space
// coordinates, the points lifted into space by face (heights, base projections, the edge
// tests and snaps), A, B, C and the trace points, and each task's construction points.
// ppx's parallel test of the tetrahedron program is here too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pyra/pyra.h"

namespace pyra {
namespace {

const double r2 = std::sqrt(2.0);
// The worked values are given to two places.
constexpr double kPlaces = 0.005 + 1e-9;

void expect_point(const point& got, point want, const std::string& what, double tol = kPlaces) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

void expect_space(const pttype& got, pttype want, const std::string& what, double tol = kPlaces) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

int face_colour(int digit) { return fig.faces[static_cast<std::size_t>(digit - '1')].colour; }

// Runs a preset task's computations as the main loop does after the cursor, which delivers
// the task's targets and the face colours of their digits.
void run_task(int ind) {
  for (int j = 0; j < 3; ++j) {
    point_a[j] = {static_cast<double>(pnt0[ind][j].x), static_cast<double>(pnt0[ind][j].y)};
    col1[j] = face_colour(grn[ind][j]);
  }
  rel3();
  abc();
  px_x();
}

// A single point placed by rel3 as point 0, the other two left on the bottom face.
struct Placed {
  point moved;   // point_a[0] afterwards
  pttype space;  // p3[0]
  point base;    // point1_a[0]
};
Placed place_one(point ap, int colour) {
  point_a[0] = ap;
  col1[0] = colour;
  point_a[1] = point_a[2] = {300, 260};
  col1[1] = col1[2] = RED;
  rel3();
  return {point_a[0], p3[0], point1_a[0]};
}

TEST(PyraModel, ScreenTableIsTheProjectionOfTheSpaceVertices) {
  // X = 255 + x + z/sqrt2, Y = 225 - y - z/sqrt2.
  struct Vertex {
    const char* name;
    pttype space;
    point screen;
  };
  const Vertex vertices[] = {
      {"S", {90, 124, -14 * r2}, s},           {"v0 = S", {90, 124, -14 * r2}, v[0]},
      {"v1 right back", {180, 0, 0}, v[1]},    {"v2 front", {90, 0, -55 * r2}, v[2]},
      {"v3 left back", {0, 0, 0}, v[3]},       {"v4 = O", {90, 0, -14 * r2}, v[4]},
  };
  for (const Vertex& q : vertices) {
    EXPECT_DOUBLE_EQ(255 + q.space.x + q.space.z / r2, q.screen.x) << q.name;
    EXPECT_DOUBLE_EQ(225 - q.space.y - q.space.z / r2, q.screen.y) << q.name;
  }
  // The midpoints and edges as the placing routines read them.
  expect_point(m[0], {(v[3].x + v[2].x) / 2, (v[3].y + v[2].y) / 2}, "m0", 0);
  expect_point(m[1], {(v[2].x + v[1].x) / 2, (v[2].y + v[1].y) / 2}, "m1", 0);
  expect_point(m[2], {(v[3].x + v[1].x) / 2, (v[3].y + v[1].y) / 2}, "m2", 0);
  const point* edges[][3] = {{vr1, &v[3], &v[2]}, {vr2, &v[3], &v[1]}, {vr3, &v[2], &v[1]}};
  for (const auto& e : edges) {
    expect_point(e[0][0], *e[1], "edge start", 0);
    expect_point(e[0][1], *e[2], "edge end", 0);
  }
}

TEST(PyraPresets, HeightsBaseProjectionsAndTracePoints) {
  struct Task {
    double heights[3];
    point base[3];
    point px, p;
  };
  const Task tasks[] = {
      {{71.02, 54.43, 34.50},
       {{349, 233.02}, {300, 249.43}, {357, 247.50}},
       {139.18, 303.31},
       {364.56, 261.19}},
      {{88.41, 39.45, 0},
       {{312, 239.41}, {352, 229.45}, {306, 258}},
       {384.24, 221.43},
       {306, 258}},
      {{69.89, 48.72, 43.40},
       {{345, 232.89}, {292, 241.72}, {305, 265.40}},
       {170.03, 262.04},
       {239.46, 318.68}},
  };
  for (int ind = 0; ind < 3; ++ind) {
    const std::string t = "task " + std::to_string(ind);
    run_task(ind);
    for (int j = 0; j < 3; ++j) {
      const std::string what = t + " point " + std::to_string(j);
      EXPECT_NEAR(p3[j].y, tasks[ind].heights[j], kPlaces) << what;
      expect_point(point1_a[j], tasks[ind].base[j], what);
      // Inside their faces: the chosen pixel stays where the cursor put it.
      expect_point(point_a[j], {double(pnt0[ind][j].x), double(pnt0[ind][j].y)}, what, 0);
    }
    EXPECT_EQ(im, 0) << t;
    EXPECT_EQ(i1, 1) << t;
    EXPECT_EQ(i2, 2) << t;
    expect_point(px, tasks[ind].px, t + " px");
    expect_point(p, tasks[ind].p, t + " p");
  }
}

TEST(PyraHeights, RelxRelpRlowOnWorkedPoints) {
  // The middle of the edge from v3 up to S, on it and 1.5 pixels below it.
  expect_space(relx3({293, 170}, 255, 225), {45, 62, -9.90}, "relx3 on the edge");
  expect_space(relx3({293, 171.5}, 255, 225), {45, 62, -9.90}, "relx3 put onto the edge");
  // The apex itself on each of its edges: the full height, its foot O below it.
  for (const point base : {v[1], v[2], v[3]}) {
    expect_space(relx3(s, base.x, base.y), {90, 124, -14 * r2}, "relx3 at S", 1e-9);
  }

  relp3({349, 162}, m[2], 1, vr2);  // task 0's A on the back face
  EXPECT_NEAR(p3[1].y, 71.02, kPlaces);
  expect_point(point1_a[1], {349, 233.02}, "relp3 base projection");
  EXPECT_NEAR(p3[1].x, (349 - 255) + point1_a[1].y - 225, 1e-9);
  EXPECT_NEAR(p3[1].z, r2 * (225 - point1_a[1].y), 1e-9);

  rlow_p3({306, 258}, 2);
  expect_space(p3[2], {84, 0, -46.67}, "rlow_p3");
  expect_point(point1_a[2], {306, 258}, "rlow_p3 is its own base projection", 0);
}

TEST(PyraPlacing, EdgeTestsSnapsAndTheFaceChoice) {
  struct Case {
    const char* name;
    point ap;
    int colour;
    point moved;   // the chosen point afterwards
    double height;
    point base;    // its base projection
  };
  const double on_v3v2 = 225 + 15.0 * 55 / 35;     // the edge v3-v2 at x 270
  const double on_v1v2 = 225 + 35.0 * 55 / 145;    // the edge v1-v2 at x 400
  const Case cases[] = {
      {"apex on face 1: edge S-v3 first", s, LIGHTBLUE, s, 124, v[4]},
      {"apex on face 2: edge S-v2 first", s, GREEN, s, 124, v[4]},
      {"apex on face 3: edge S-v1 first", s, MAGENTA, s, 124, v[4]},
      {"base vertex v2 on face 1: edge S-v2", v[2], LIGHTBLUE, v[2], 0, v[2]},
      {"base vertex v1 on face 2: edge S-v1", v[1], GREEN, v[1], 0, v[1]},
      {"face 1 near its base edge: snapped", {270, 249}, LIGHTBLUE, {270, on_v3v2}, 0, {270, on_v3v2}},
      {"face 2 near its base edge: snapped", {400, 239.5}, GREEN, {400, on_v1v2}, 0, {400, on_v1v2}},
      {"face 3 near the back edge: snapped", {300, 226.5}, MAGENTA, {300, 225}, 0, {300, 225}},
      {"face 3 exactly 2 above the back edge", {400, 223}, MAGENTA, {400, 225}, 0, {400, 225}},
      {"face 1, 1.5 below S-v3: stays", {293, 171.5}, LIGHTBLUE, {293, 171.5}, 62, {293, 233.5}},
      {"face 1, 2 below S-v3: still on it", {293, 172}, LIGHTBLUE, {293, 172}, 62, {293, 234}},
      {"face 3, on S-v3", {293, 170}, MAGENTA, {293, 170}, 62, {293, 232}},
      {"face 2, on S-v1", {383, 170}, GREEN, {383, 170}, 62, {383, 232}},
      {"face 1, on S-v2", {310.5, 197.5}, LIGHTBLUE, {310.5, 197.5}, 62, {310.5, 259.5}},
      {"face 4: in the base plane, no test", {306, 258}, RED, {306, 258}, 0, {306, 258}},
  };
  for (const Case& c : cases) {
    const Placed got = place_one(c.ap, c.colour);
    expect_point(got.moved, c.moved, c.name, 1e-9);
    EXPECT_NEAR(got.space.y, c.height, 1e-9) << c.name;
    expect_point(got.base, c.base, c.name, 1e-9);
  }
}

TEST(PyraPlacing, OffTheEdgesTheMedianDecides) {
  // 3 pixels off an edge (or outside its x-span) the point is inside its face: rel3 gives
  // what relp3 gives with the face's median and base edge.
  struct Case {
    const char* name;
    point ap;
    int colour;
    const point* mp;
    const point* vt;
  };
  const double above_v3v2 = 225 + 15.0 * 55 / 35 - 3;  // the edge v3-v2 at x 270, 3 above
  const Case cases[] = {
      {"face 1, 3 below S-v3", {293, 173}, LIGHTBLUE, &m[0], vr1},
      {"face 1, 3 above v3-v2", {270, above_v3v2}, LIGHTBLUE, &m[0], vr1},
      {"face 3, 3 above the back edge", {300, 222}, MAGENTA, &m[2], vr2},
      {"face 2, 3 below S-v1", {383, 173}, GREEN, &m[1], vr3},
  };
  for (const Case& c : cases) {
    const Placed got = place_one(c.ap, c.colour);
    relp3(c.ap, *c.mp, 1, c.vt);
    expect_point(got.moved, c.ap, c.name, 0);
    EXPECT_NE(got.space.y, 0) << c.name;
    EXPECT_NE(got.space.y, 62) << c.name;
    EXPECT_DOUBLE_EQ(got.space.y, p3[1].y) << c.name;
    expect_point(got.base, point1_a[1], c.name, 0);
  }
}

TEST(PyraPlacing, AColourOfNoFaceLeavesThePointAsItWas) {
  p3[0] = {1, 2, 3};
  point1_a[0] = {4, 5};
  const Placed got = place_one({320, 200}, YELLOW);
  expect_point(got.moved, {320, 200}, "the point", 0);
  expect_space(got.space, {1, 2, 3}, "p3", 0);
  expect_point(got.base, {4, 5}, "point1_a", 0);
}

TEST(PyraAbc, TheHighestIsALaterOneWinsATie) {
  struct Case {
    const char* name;
    double heights[3];
    int im, i1, i2;
  };
  const Case cases[] = {
      {"first highest", {71, 54, 34}, 0, 1, 2},
      {"middle highest", {10, 90, 30}, 1, 0, 2},
      {"last highest", {10, 20, 30}, 2, 0, 1},
      {"tie of 0 and 1", {50, 50, 30}, 1, 0, 2},
      {"tie of 0 and 2", {50, 10, 50}, 2, 0, 1},
      {"all on the bottom face", {0, 0, 0}, 2, 0, 1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) p3[i] = {0, c.heights[i], 0};
    abc();
    EXPECT_EQ(im, c.im) << c.name;
    EXPECT_EQ(i1, c.i1) << c.name;
    EXPECT_EQ(i2, c.i2) << c.name;
  }
}

TEST(PyraTrace, PointsAtOneHeightGiveTheOriginAndABasePointIsItsOwnTrace) {
  // All three on the bottom face: every line lies in the base plane, parallel to its
  // projection, so both trace points are (0, 0).
  const point bottom[3] = {{300, 250}, {320, 260}, {340, 245}};
  for (int i = 0; i < 3; ++i) {
    point_a[i] = bottom[i];
    col1[i] = RED;
  }
  rel3();
  abc();
  px_x();
  EXPECT_EQ(im, 2);
  expect_point(px, {0, 0}, "px", 0);
  expect_point(p, {0, 0}, "p", 0);

  // Task 1's C lies in the base plane: the line AC meets the base plane in C itself.
  run_task(1);
  expect_point(p, point_a[i2], "p is C", 1e-9);
}

TEST(PyraGeometry, PpxParallelBelowOneMillionth) {
  struct Case {
    const char* name;
    double a[8];
    point expected;
  };
  const double under = 0.99e-6, over = 1.01e-6;
  const Case cases[] = {
      {"diagonals meet", {0, 0, 2, 2, 0, 2, 2, 0}, {1, 1}},
      {"|d| just under 0.000001", {0, 0, 1, 0, 0, 1, 1, 1 + under}, {0, 0}},
      {"-|d| just under 0.000001", {0, 0, 1, 0, 0, 1, 1, 1 - under}, {0, 0}},
      {"|d| just over 0.000001", {0, 0, 1, 0, 0, 1, 1, 1 + over}, {-1 / over, 0}},
  };
  for (const Case& c : cases) {
    point r{-5, -5};
    ppx(&r, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
    expect_point(r, c.expected, c.name, std::fabs(c.expected.x) > 1e3 ? 1 : 1e-9);
  }
}

TEST(PyraSections, ConstructionPointsOfTheThreeTasks) {
  run_task(0);
  sect0();
  expect_point(sn[0], {287.23, 275.64}, "task 0 sn0");
  expect_point(sn[1], {315.32, 270.40}, "task 0 sn1");
  expect_point(ssn[0], {558.26, 225}, "task 0 ssn0");
  expect_point(td[0], {307.22, 149.42}, "task 0 td0");
  expect_point(td[1], {385.96, 173.13}, "task 0 td1");

  run_task(1);
  sect1();
  expect_point(sn[0], {282.88, 268.81}, "task 1 sn0");
  expect_point(sn[1], {376.61, 225}, "task 1 sn1");
  expect_point(ssn[0], {125.07, 342.56}, "task 1 ssn0");
  expect_point(td[0], {315.27, 137.76}, "task 1 td0");
  expect_point(td[1], td[0], "task 1: both face lines meet S-v3 in one vertex", 1e-6);

  run_task(2);
  sect2();
  expect_point(ssn[0], {395.77, 446.20}, "task 2 ssn0");
  expect_point(ssn[1], {223.14, 305.36}, "task 2 ssn1");
  expect_point(ssn[2], {124.64, 225}, "task 2 ssn2");
  expect_point(td[0], {286.46, 179.47}, "task 2 td0");
  expect_point(td[1], {369.79, 156.03}, "task 2 td1");
  // The third vertex, on S-v2, where the left and right face lines cross.
  point third;
  ppx(&third, ssn[0].x, ssn[0].y, td[0].x, td[0].y, ssn[1].x, ssn[1].y, td[1].x, td[1].y);
  expect_point(third, {304.21, 222.80}, "task 2 vertex on S-v2");
  EXPECT_NEAR(ury(third.x, v[2].x, v[2].y, s.x, s.y), third.y, 1e-6) << "on S-v2";
}

}  // namespace
}  // namespace pyra
