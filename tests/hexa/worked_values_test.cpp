// The cube program's computations on the worked values: model plane to pixels, the points
// lifted onto their faces with the edge snaps, A and the trace points, and each task's
// construction points. ppx's exact parallel test of the cube program is here too.
#include <gtest/gtest.h>

#include <cmath>

#include "hexa/hexa.h"

namespace hexa {
namespace {

// The back face is drawn 35 right and 35 up of the front one in the model plane, so a point on it
// has depth 35 * sqrt(2), about 49.497.
const double D = 35 * std::sqrt(2);

// Expected pixels are written to two decimals, so 0.006 allows their rounding of up to 0.005 and
// little more.
void expect_point(const point& got, double x, double y, const std::string& what) {
  EXPECT_NEAR(got.x, x, 0.006) << what;
  EXPECT_NEAR(got.y, y, 0.006) << what;
}

// Runs a preset task's computations as the main loop does after the cursor: the cursor
// delivers the task's targets and the face colours of their digits.
void run_task(int ind) {
  // The results go to the namespace's globals, which the constructions read, so this must run
  // before points0, points1 or points2.
  point kur[3];
  int col1[3];
  for (int j = 0; j < 3; ++j) {
    kur[j] = {static_cast<double>(pnt0[ind][j].x), static_cast<double>(pnt0[ind][j].y)};
    // The digits count faces from '1' and the array from 0, so '1' picks faces[0].
    col1[j] = fig.faces[static_cast<std::size_t>(grn[ind][j] - '1')].colour;
  }
  lift(kur, col1);
  trace_points();
}

// Pixel x is 270 + x and pixel y is 270 - y, as screen y grows downwards: (35, 135) becomes (305,
// 135).
TEST(CubeModel, AbsKTurnsModelPlaneIntoPixels) {
  const point model[3] = {{0, 0}, {100, 100}, {35, 135}};
  point pix[3];
  abs_k(pix, model);
  expect_point(pix[0], 270, 270, "front lower left");
  expect_point(pix[1], 370, 170, "front upper right");
  expect_point(pix[2], 305, 135, "back upper left");
}

TEST(SetPnt, FacesAndSnaps) {
  struct Case {
    const char* name;
    point model;
    int colour;
    pttype expected;
  };
  // A depth z shifts a point by z / sqrt(2) both right and up. For the top face y is 100, so (30,
  // 120) is shifted by 20: x = 30 - 20 = 10 and z = 20 * sqrt(2) = 28.284. The right and left
  // faces fix x at 100 and 0 and take the shift from x instead. A snap moves one coordinate only:
  // (10, 10.7) on the bottom gives x = -0.7, set to 0, while z stays 15.132.
  const Case cases[] = {
      {"task 0 top", {30, 120}, MAGENTA, {10, 100, 28.284}},
      {"task 0 front", {10, 33}, LIGHTBLUE, {10, 33, 0}},
      {"task 0 bottom", {90, 10}, CYAN, {80, 0, 14.142}},
      {"task 1 right", {110, 95}, RED, {100, 85, 14.142}},
      {"task 1 left", {20, 65}, GREEN, {0, 45, 28.284}},
      {"task 1 front", {70, 45}, LIGHTBLUE, {70, 45, 0}},
      {"task 2 back", {45, 80}, YELLOW, {10, 45, D}},
      {"task 2 left", {25, 60}, GREEN, {0, 35, 35.355}},
      {"task 2 bottom", {70, 30}, CYAN, {40, 0, 42.426}},
      {"right, y 100.6 snaps to 100", {110, 110.6}, RED, {100, 100, 14.142}},
      {"right, y 99.2 snaps to 100", {110, 109.2}, RED, {100, 100, 14.142}},
      {"right, y 101 stays", {110, 111}, RED, {100, 101, 14.142}},
      {"right, y -0.5 snaps to 0", {110, 9.5}, RED, {100, 0, 14.142}},
      {"right, z near the back edge snaps", {134.6, 160}, RED, {100, 125.4, D}},
      {"left on the back edge", {35, 80}, GREEN, {0, 45, D}},
      {"top on the front upper edge", {40, 100}, MAGENTA, {40, 100, 0}},
      {"bottom, x -0.7 snaps to 0", {10, 10.7}, CYAN, {0, 0, 15.132}},
      {"bottom, x -1 stays", {10, 11}, CYAN, {-1, 0, 15.556}},
      {"bottom, x 100.9 snaps to 100", {110.9, 10}, CYAN, {100, 0, 14.142}},
      {"front keeps fractions", {12.25, 47.75}, LIGHTBLUE, {12.25, 47.75, 0}},
      {"back at (35, 35) is the hidden vertex", {35, 35}, YELLOW, {0, 0, D}},
      {"back, x 100.5 snaps to 100", {135.5, 80}, YELLOW, {100, 45, D}},
  };
  for (const Case& c : cases) {
    // One point fills all three slots, and the middle result is the one compared.
    const point model[3] = {c.model, c.model, c.model};
    const int cols[3] = {c.colour, c.colour, c.colour};
    set_pnt(model, cols);
    EXPECT_NEAR(p3[1].x, c.expected.x, 0.0005) << c.name;
    EXPECT_NEAR(p3[1].y, c.expected.y, 0.0005) << c.name;
    EXPECT_NEAR(p3[1].z, c.expected.z, 0.0005) << c.name;
  }
  // Snapped values are the edge's exactly.
  const point on_edges[3] = {{35, 80}, {110, 110.6}, {10, 10.7}};
  const int faces[3] = {GREEN, RED, CYAN};
  set_pnt(on_edges, faces);
  // Exact equality matters here: a value merely close to the edge would pass the table's 0.0005
  // tolerance but fail these checks.
  EXPECT_EQ(p3[0].z, D);
  EXPECT_EQ(p3[1].y, 100);
  EXPECT_EQ(p3[2].x, 0);
}

// p3 keeps its values between calls. The second call has a face colour only in the middle slot, so
// p3[1] becomes (60, 60) while p3[0] and p3[2] still hold the first call's points.
TEST(SetPnt, ColourOfNoFaceLeavesThePoint) {
  const point model[3] = {{30, 120}, {10, 33}, {90, 10}};
  const int cols[3] = {MAGENTA, LIGHTBLUE, CYAN};
  set_pnt(model, cols);
  const point other[3] = {{50, 50}, {60, 60}, {70, 70}};
  const int none[3] = {WHITE, LIGHTBLUE, BLACK};
  set_pnt(other, none);
  EXPECT_NEAR(p3[0].x, 10, 1e-9);
  EXPECT_NEAR(p3[0].z, 28.284, 0.0005);
  EXPECT_EQ(p3[1].x, 60);
  EXPECT_EQ(p3[2].x, 80);
  EXPECT_EQ(p3[2].y, 0);
}

// px is where the line from the highest point through i1 meets its own projection on the base, and
// p is the same through i2. In task 1 the heights are 85 and 45, so the line reaches the base at
// 85 / 40 = 2.125 times the step between the points: x = 380 - 2.125 * 90 = 188.75. In tasks 0 and
// 2 point i2 already lies on the base, so p equals its projection.
TEST(MainLoop, HighestPointBaseProjectionsAndTracePoints) {
  struct Case {
    int im, i1, i2;
    point base[3];
    point px, p;
  };
  const Case cases[] = {
      {0, 1, 2, {{300, 250}, {280, 270}, {360, 260}}, {270.15, 279.85}, {360, 260}},
      {0, 1, 2, {{380, 260}, {290, 250}, {340, 270}}, {188.75, 238.75}, {295, 281.25}},
      {0, 1, 2, {{315, 235}, {295, 245}, {340, 240}}, {225, 280}, {340, 240}},
  };
  for (int ind = 0; ind < 3; ++ind) {
    const Case& c = cases[ind];
    const std::string task = "task " + std::to_string(ind);
    run_task(ind);
    EXPECT_EQ(im, c.im) << task;
    EXPECT_EQ(i1, c.i1) << task;
    EXPECT_EQ(i2, c.i2) << task;
    for (int j = 0; j < 3; ++j) {
      // Lifting a point onto its face and projecting it back must return the pixel it was chosen
      // at.
      expect_point(point_a[j], pnt0[ind][j].x, pnt0[ind][j].y, task + " point " + std::to_string(j));
      expect_point(point1_a[j], c.base[j].x, c.base[j].y, task + " base " + std::to_string(j));
    }
    expect_point(px, c.px.x, c.px.y, task + " px");
    expect_point(p, c.p.x, c.p.y, task + " p");
  }
}

// i1 and i2 are the two remaining indices in ascending order, whatever their heights.
TEST(MainLoop, TieForHighestGoesToTheLaterPoint) {
  struct Case {
    point kur[3];
    int im, i1, i2;
  };
  // Front-face points: the height is the model-plane y.
  const Case cases[] = {
      {{{300, 200}, {320, 200}, {330, 250}}, 1, 0, 2},
      {{{300, 200}, {320, 250}, {330, 200}}, 2, 0, 1},
      {{{300, 180}, {320, 180}, {330, 180}}, 2, 0, 1},
      {{{300, 180}, {320, 250}, {330, 260}}, 0, 1, 2},
  };
  const int front[3] = {LIGHTBLUE, LIGHTBLUE, LIGHTBLUE};
  for (const Case& c : cases) {
    lift(c.kur, front);
    EXPECT_EQ(im, c.im);
    EXPECT_EQ(i1, c.i1);
    EXPECT_EQ(i2, c.i2);
  }
}

// sn holds the trace's crossings within the base's edges, ssn those on the edges' extensions. The
// parallel through A is y = ca * x + c1, with ca = (260 - 279.85) / (360 - 270.15) = -0.2209; m1
// and m2 are its points at x = 260 and x = 450. It cuts the top face's edges at s[0] and s[1]. The
// line from ssn[0] to s[0] then meets the front left vertical edge x = 270 at td[0].
TEST(Constructions, Task0) {
  run_task(0);
  const parallel a = points0();
  expect_point(sn[0], 314.74, 270, "sn[0]");
  expect_point(sn[1], 385.67, 254.33, "sn[1]");
  expect_point(ssn[0], 257.31, 282.69, "ssn[0]");
  expect_point(ssn[1], 473.16, 235, "ssn[1]");
  EXPECT_NEAR(a.ca, -0.2209, 0.00005);
  EXPECT_NEAR(a.c1, 216.28, 0.005);
  expect_point(a.m1, 260, 158.84, "m1");
  expect_point(a.m2, 450, 116.86, "m2");
  expect_point(s[0], 287.16, 152.84, "s[0]");
  expect_point(s[1], 367.89, 135, "s[1]");
  expect_point(td[0], 270, 227.5, "td[0]");
  expect_point(td[1], 405, 170.25, "td[1]");
}

TEST(Constructions, Task1) {
  run_task(1);
  points1();
  // The trace crosses the lines of the four base edges in the order left, front, back, right; the
  // five td points are corners of the section.
  const point ssn_expected[4] = {{269.11, 270.89}, {266.88, 270}, {179.38, 235}, {340.54, 299.46}};
  const point td_expected[5] = {{270, 268.08}, {305, 157.69}, {341.87, 135}, {386.96, 153.04}, {370, 206.54}};
  for (int k = 0; k < 4; ++k) expect_point(ssn[k], ssn_expected[k].x, ssn_expected[k].y, "ssn " + std::to_string(k));
  for (int k = 0; k < 5; ++k) expect_point(td[k], td_expected[k].x, td_expected[k].y, "td " + std::to_string(k));
}

TEST(Constructions, Task2) {
  run_task(2);
  points2();
  expect_point(sn[0], 278.67, 261.33, "sn[0]");
  expect_point(sn[1], 354.38, 235, "sn[1]");
  expect_point(ssn[0], 253.75, 270, "ssn[0]");
  expect_point(ssn[1], 432, 208, "ssn[1]");
  // The line through sn[0] and the left face's point (295, 210) reaches the back left vertical
  // edge x = 305 at y = 178.57.
  expect_point(td[0], 305, 178.57, "td[0]");
}

// px and p share x = 300, so the trace has no finite slope. The globals are set by hand, without
// run_task, and the checks cover just what follows from these four values.
TEST(Constructions, VerticalTraceGivesTheVerticalThroughA) {
  point_a[0] = {320, 150};
  im = 0;
  px = {300, 250};
  p = {300, 280};
  const parallel a = points0();
  expect_point(a.m1, 320, 0, "m1");
  expect_point(a.m2, 320, 340, "m2");
  expect_point(s[1], 320, 135, "s[1] on the back upper edge");
}

TEST(Geometry, CubePpxMeetsWhereverTheDeterminantIsNotZero) {
  point r{};
  // |d| = 0.0000009: the tetrahedron program would call these parallel.
  ppx(&r, 0, 0, 1, 0, 0, 1, 1, 1 + 0.9e-6);
  // The second line climbs 0.9e-6 per unit of x from height 1, so it meets y = 0 at about x =
  // -1111111.
  EXPECT_NEAR(r.x, -1 / 0.9e-6, 1);
  EXPECT_NEAR(r.y, 0, 1e-6);
  // The lines y = 0 and y = 3 have a determinant of exactly zero. r still holds the far crossing
  // from the call before, so the zeros show that ppx writes (0, 0) for parallels.
  ppx(&r, 0, 0, 5, 0, 0, 3, 7, 3);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
}

}  // namespace
}  // namespace hexa
