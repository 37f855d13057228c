// The preset tasks' points give the demonstration's sections: the same vertices in the
// drawing as the programs' own construction points, by the trace method where the
// demonstration uses it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/construct/figures.h"

namespace construct {
namespace {

const double r2 = std::sqrt(2.0);

struct Preset {
  const char* name;
  bool cube;
  std::array<face_point, 3> chosen;
  std::vector<pixel> polygon;  // the demonstration's construction points, in order around
};

// A tetrahedron point from its pixel and the base projection's y, as the program lifts it.
vec3 tetra_point(double x, double y, double base_y) {
  const double h = base_y - y;
  return {(x - 255) + base_y - 225, h, r2 * (225 - base_y)};
}

const std::vector<Preset>& presets() {
  static const std::vector<Preset> all = {
      {"cube task 0",
       true,
       {{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}},
       {{314.74, 270}, {385.67, 254.33}, {405, 170.25}, {367.89, 135}, {287.16, 152.84}, {270, 227.5}}},
      {"cube task 1",
       true,
       {{{{100, 85, 10 * r2}, 4}, {{0, 45, 20 * r2}, 2}, {{70, 45, 0}, 1}}},
       {{270, 268.08}, {305, 157.69}, {341.87, 135}, {386.96, 153.04}, {370, 206.54}}},
      {"cube task 2",
       true,
       {{{{10, 45, 35 * r2}, 6}, {{0, 35, 25 * r2}, 2}, {{40, 0, 30 * r2}, 5}}},
       {{278.67, 261.33}, {354.38, 235}, {305, 178.57}}},
      {"tetrahedron task 0",
       false,
       {{{tetra_point(349, 162, 233.02), 3}, {tetra_point(300, 195, 249.43), 1}, {tetra_point(357, 213, 247.50), 2}}},
       {{287.23, 275.64}, {315.32, 270.40}, {385.96, 173.13}, {307.22, 149.42}}},
      {"tetrahedron task 1",
       false,
       {{{tetra_point(312, 151, 239.41), 1}, {tetra_point(352, 190, 229.45), 3}, {tetra_point(306, 258, 258), 4}}},
       {{282.88, 268.81}, {376.61, 225}, {315.27, 137.76}}},
      {"tetrahedron task 2",
       false,
       {{{tetra_point(345, 163, 232.89), 3}, {tetra_point(292, 193, 241.72), 1}, {tetra_point(305, 222, 265.40), 2}}},
       {{286.46, 179.47}, {304.21, 222.80}, {369.79, 156.03}}},
  };
  return all;
}

TEST(Presets, ThePlannerFindsTheDemonstrationsSection) {
  for (const Preset& t : presets()) {
    SCOPED_TRACE(t.name);
    const model m = t.cube ? test::cube_model() : test::tetra_model();
    const plan p = test::plan_of(m, t.chosen);
    ASSERT_EQ(p.refused, refusal::none);
    EXPECT_EQ(p.how, method::trace);
    ASSERT_EQ(p.polygon.size(), t.polygon.size());
    // The same vertices in the same order around, starting anywhere, either way round.
    bool same = false;
    const std::size_t n = t.polygon.size();
    for (std::size_t start = 0; start < n && !same; ++start) {
      for (const int dir : {1, -1}) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i) {
          const int k = static_cast<int>(start) + dir * static_cast<int>(i), ni = static_cast<int>(n);
          const pixel q = p.points[static_cast<std::size_t>(p.polygon[static_cast<std::size_t>(((k % ni) + ni) % ni)])].px;
          all = std::hypot(q.x - t.polygon[i].x, q.y - t.polygon[i].y) <= 0.05;
        }
        same = same || all;
      }
    }
    std::string got;
    for (const int id : p.polygon) {
      const pixel q = p.points[static_cast<std::size_t>(id)].px;
      got += "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ") ";
    }
    EXPECT_TRUE(same) << "planned " << got;
  }
}

TEST(Presets, PointsAreNamedByHeightAsTheDemonstrationNamesThem) {
  // Every preset's first point is the highest: A, then B and C in the given order.
  for (const Preset& t : presets()) {
    SCOPED_TRACE(t.name);
    const plan p = test::plan_of(t.cube ? test::cube_model() : test::tetra_model(), t.chosen);
    EXPECT_EQ(p.abc, (std::array<int, 3>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.points[static_cast<std::size_t>(p.given[static_cast<std::size_t>(i)])].name, std::string(1, "ABC"[i]));
    }
  }
}

}  // namespace
}  // namespace construct
