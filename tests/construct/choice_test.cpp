// The lesson's points: a tip placed on its face (inside its outline, put onto it from within
// the 2-pixel band measured across the edge whatever its slope, just missed beyond that,
// off the face farther), judged against the points before it; and the choice of three that
// takes back only a refused point, so that over the seeded triples no refusal leaves the
// pupil stuck: one good point always goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "construct/bands.h"
#include "construct/choice.h"
#include "tests/construct/figures.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

using namespace test;

double gap(const pixel& a, const pixel& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A tip `by` pixels off the edge a-b of the drawing, from its middle, away from `inner`.
pixel beside(const pixel& a, const pixel& b, const pixel& inner, double by) {
  const pixel mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  double nx = -(b.y - a.y), ny = b.x - a.x;
  const double l = std::hypot(nx, ny);
  nx /= l;
  ny /= l;
  if (nx * (inner.x - mid.x) + ny * (inner.y - mid.y) > 0) {
    nx = -nx;
    ny = -ny;
  }
  return {mid.x + by * nx, mid.y + by * ny};
}

TEST(Placement, ATipOnItsFaceInsideTheBandJustBesideOrOff) {
  struct Row {
    const char* name;
    bool cube;
    int face;       // index into the model's faces
    int edge;       // the face's side it is beside: vertices edge, edge + 1
    double by;      // pixels outside that side (negative: inside the face)
    verdict why;
  };
  const Row rows[] = {
      {"cube top, inside", true, 2, 0, -5, verdict::taken},
      {"cube top, on its front edge", true, 2, 0, 0, verdict::taken},
      {"cube top, 1.9 px beside its slanted edge", true, 2, 1, 1.9, verdict::taken},
      {"cube top, 2.5 px beside its slanted edge", true, 2, 1, 2.5, verdict::near_miss},
      {"cube front, 5 px below its base edge", true, 0, 0, 5, verdict::near_miss},
      {"cube front, 8 px below its base edge", true, 0, 0, 8, verdict::off_face},
      {"tetrahedron base, 1.45 px beside its front right edge", false, 3, 0, 1.45, verdict::taken},
      {"tetrahedron left face, 1.8 px beside its steep edge", false, 0, 2, 1.8, verdict::taken},
      {"tetrahedron left face, 3 px beside its steep edge", false, 0, 2, 3, verdict::near_miss},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const model& m = r.cube ? cube_model() : tetra_model();
    const face& f = m.faces[static_cast<std::size_t>(r.face)];
    const auto corner = [&](std::size_t i) {
      return m.to_pixel(m.vertices[static_cast<std::size_t>(f.vertices[i % f.vertices.size()])].at);
    };
    pixel centre;
    for (std::size_t i = 0; i < f.vertices.size(); ++i) {
      centre.x += corner(i).x / static_cast<double>(f.vertices.size());
      centre.y += corner(i).y / static_cast<double>(f.vertices.size());
    }
    const std::size_t e = static_cast<std::size_t>(r.edge);
    const pixel tip = beside(corner(e), corner(e + 1), centre, r.by);
    const placing p = place_tip(m, f.digit, tip, {});
    EXPECT_EQ(p.why, r.why);
    if (p.why != verdict::taken) continue;
    // In space on the face, where the drawing puts the tip (or its nearest outline point).
    EXPECT_LE(gap(m.to_pixel(p.at), p.px), 1e-9);
    EXPECT_LE(gap(p.px, tip), std::max(0.0, r.by) + 1e-9);
    const vec3 a = m.vertices[static_cast<std::size_t>(f.vertices[0])].at;
    const vec3 b = m.vertices[static_cast<std::size_t>(f.vertices[2])].at;
    const plan planned = plan_of(m, {{{p.at, f.digit}, {a, f.digit}, {b, f.digit}}});
    EXPECT_NE(planned.refused, refusal::off_face) << "the planner takes the point as on its face";
  }
  const model& m = cube_model();
  EXPECT_EQ(place_tip(m, 7, {300, 200}, {}).why, verdict::off_face) << "no face 7";
  EXPECT_EQ(place_tip(m, 4, {300, 200}, {}).why, verdict::off_face) << "front, said right";
}

TEST(Placement, APointOnAnEarlierOneOrNearlyIsTheSamePoint) {
  const model& m = cube_model();
  const placing first = place_tip(m, 1, {300, 200}, {});
  const placing second = place_tip(m, 3, {320, 150}, {});
  ASSERT_EQ(first.why, verdict::taken);
  ASSERT_EQ(second.why, verdict::taken);
  const std::vector<vec3> earlier = {first.at, second.at};
  const placing again = place_tip(m, 3, {320, 150}, earlier);
  EXPECT_EQ(again.why, verdict::same_point);
  EXPECT_EQ(again.same_as, 1);
  EXPECT_EQ(place_tip(m, 3, {320 + kApartPx - 1, 150}, earlier).why, verdict::same_point) << "nearly";
  EXPECT_EQ(place_tip(m, 3, {320 + kApartPx, 150}, earlier).why, verdict::taken) << "far enough apart";
  // The back face's point under the front face's in the drawing is far from it in space.
  const std::vector<vec3> front = {place_tip(m, 1, {320, 200}, {}).at};
  EXPECT_EQ(place_tip(m, 6, {320, 200}, front).why, verdict::taken);
}

TEST(Choice, OnlyTheRefusedPointIsTakenBack) {
  const model& m = cube_model();
  choice c(m);
  EXPECT_EQ(c.offer(1, {300, 200}).why, verdict::taken);
  EXPECT_EQ(c.offer(1, {300, 200}).why, verdict::same_point) << "the second on the first";
  EXPECT_EQ(c.size(), 1u);
  EXPECT_EQ(c.offer(1, {320, 200}).why, verdict::taken);
  const choice::answer line = c.offer(1, {340, 200});
  EXPECT_EQ(line.why, verdict::collinear);
  EXPECT_FALSE(line.done);
  EXPECT_EQ(c.size(), 2u) << "the first two stand";
  const choice::answer good = c.offer(3, {320, 150});
  ASSERT_EQ(good.why, verdict::taken);
  ASSERT_TRUE(good.done);
  EXPECT_EQ(good.done->refused, refusal::none);
  EXPECT_EQ(c.size(), 0u) << "a new choice begins";
  c.offer(1, {300, 200});
  c.take_back();
  EXPECT_EQ(c.size(), 0u);
}

// Every seeded triple offered as the pupil would type it (each point's pixel and face digit);
// after each refusal the pupil offers good points, the face centres in turn, until one goes
// on. Stuck: after a refusal no good point goes on.
void no_refusal_leaves_the_pupil_stuck(const model& m, const char* figure, unsigned seed) {
  constexpr int kTriples = 10000;
  std::vector<std::pair<int, pixel>> good;
  for (const face& f : m.faces) {
    pixel c;
    for (const int v : f.vertices) {
      const pixel q = m.to_pixel(m.vertices[static_cast<std::size_t>(v)].at);
      c.x += q.x / static_cast<double>(f.vertices.size());
      c.y += q.y / static_cast<double>(f.vertices.size());
    }
    good.push_back({f.digit, c});
  }
  generator gen(m, seed);
  int refused = 0, stuck = 0;
  for (int i = 0; i < kTriples; ++i) {
    const std::array<face_point, 3> t = gen.triple(i % generator::kKinds);
    choice c(m);
    bool done = false, was_refused = false;
    for (const face_point& p : t) {
      const choice::answer a = c.offer(p.face, m.to_pixel(p.at));
      done = a.done.has_value();
      if (a.why == verdict::taken) continue;
      was_refused = true;
      // One good point goes on: taken, and with the third a plan.
      bool on = false;
      for (const auto& [digit, at] : good) {
        const choice::answer g = c.offer(digit, at);
        if (g.why != verdict::taken) continue;
        on = true;
        done = g.done.has_value();
        break;
      }
      if (!on) {
        if (++stuck <= 5) ADD_FAILURE() << figure << " triple " << i << " stuck\n  " << describe(t);
        break;
      }
    }
    refused += was_refused;
    // Short of three after the triple: good points finish it.
    for (std::size_t k = 0; !done && k < good.size(); ++k) done = c.offer(good[k].first, good[k].second).done.has_value();
    EXPECT_TRUE(done || stuck > 0) << figure << " triple " << i << " never planned";
  }
  EXPECT_GT(refused, 0) << figure << ": the mix has refusals to tell";
  EXPECT_EQ(stuck, 0);
  std::printf("[ figures  ] %s: %d of %d triples with a refusal, %d stuck after one\n", figure, refused, kTriples,
              stuck);
}

TEST(Choice, NoRefusalLeavesThePupilStuckCube) { no_refusal_leaves_the_pupil_stuck(cube_model(), "cube", 3); }
TEST(Choice, NoRefusalLeavesThePupilStuckTetrahedron) {
  no_refusal_leaves_the_pupil_stuck(tetra_model(), "tetrahedron", 4);
}

}  // namespace
}  // namespace construct
