// For the construction tests: seeded random triples of face points of a figure, degenerate
// ones mixed in on purpose (on edges, at vertices, at equal heights, on the base,
// collinear, equal, all in one face, a plane nearly parallel to the base).
#pragma once

#include <array>
#include <optional>
#include <random>

#include "construct/plan.h"

namespace construct::test {

class triples {
 public:
  // The kinds of triple, 0 ... kKinds - 1: as drawn, two at one height, all three at one
  // height, on the base, collinear, two equal, on edges and at vertices only, all in one
  // face, nearly level.
  static constexpr int kKinds = 9;

  triples(const model& m, unsigned seed) : m_(m), rng_(seed) {}

  std::array<face_point, 3> triple(int kind);

 private:
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  const vec3& vertex(int v) const { return m_.vertices[static_cast<std::size_t>(v)].at; }
  const face& face_at(int f) const { return m_.faces[static_cast<std::size_t>(f)]; }
  int any_face() { return pick(static_cast<int>(m_.faces.size())); }
  face_point point_on(int f, const vec3& at) const { return {at, face_at(f).digit}; }

  vec3 inside(int f);
  vec3 on_edge(int f);
  vec3 at_vertex(int f);
  vec3 anywhere(int f);
  // A point of face f at height h, if the face reaches that height.
  std::optional<vec3> at_height(int f, double h);
  bool on_face(int g, const vec3& p) const;

  const model& m_;
  std::mt19937 rng_;
};

}  // namespace construct::test
