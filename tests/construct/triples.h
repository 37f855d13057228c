// Seeded random triples of face points for the planner's property tests, degenerate ones
// mixed in on purpose: on edges, at vertices, at equal heights, on the base, collinear,
// equal, all in one face, a plane nearly parallel to the base, a plane seen nearly edge-on.
// Vector arithmetic of its own, so that the tests do not lean on the planner's.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "construct/plan.h"

namespace construct::test {

inline vec3 operator+(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(double k, const vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec3 cross(const vec3& a, const vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double len(const vec3& a) { return std::sqrt(dot(a, a)); }

// triple(kind): 0 as drawn, 1 two at one height, 2 all three at one height, 3 on the base,
// 4 collinear, 5 two equal, 6 on edges and at vertices only, 7 all in one face, 8 nearly
// level, 9 nearly edge-on.
class generator {
 public:
  static constexpr int kKinds = 10;  // triple(kind) for kind 0 .. kKinds - 1

  generator(const model& m, unsigned seed) : m_(m), rng_(seed) {}

  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  const vec3& vertex(int v) const { return m_.vertices[static_cast<std::size_t>(v)].at; }
  const face& face_at(int f) const { return m_.faces[static_cast<std::size_t>(f)]; }

  vec3 inside(int f) {
    const face& fc = face_at(f);
    // A convex mix of the vertices.
    std::vector<double> w;
    double sum = 0;
    for (std::size_t i = 0; i < fc.vertices.size(); ++i) sum += w.emplace_back(uniform(0.01, 1));
    vec3 p;
    for (std::size_t i = 0; i < fc.vertices.size(); ++i) p = p + (w[i] / sum) * vertex(fc.vertices[i]);
    return p;
  }
  vec3 on_edge(int f) {
    const face& fc = face_at(f);
    const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(fc.vertices.size())));
    const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
    return a + uniform(0, 1) * (b - a);
  }
  vec3 at_vertex(int f) {
    const face& fc = face_at(f);
    return vertex(fc.vertices[static_cast<std::size_t>(pick(static_cast<int>(fc.vertices.size())))]);
  }
  vec3 anywhere(int f) {
    switch (pick(6)) {
      case 0: return on_edge(f);
      case 1: return at_vertex(f);
      default: return inside(f);
    }
  }
  // A point of face f at height h, if the face reaches that height.
  std::optional<vec3> at_height(int f, double h) {
    const face& fc = face_at(f);
    std::vector<vec3> cuts;
    for (std::size_t i = 0; i < fc.vertices.size(); ++i) {
      const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
      if ((a.y - h) * (b.y - h) <= 0 && a.y != b.y) cuts.push_back(a + ((h - a.y) / (b.y - a.y)) * (b - a));
    }
    if (cuts.size() < 2) return std::nullopt;
    vec3 p = cuts[0] + uniform(0, 1) * (cuts[1] - cuts[0]);
    p.y = h;
    return p;
  }
  int any_face() { return pick(static_cast<int>(m_.faces.size())); }
  face_point point_on(int f, const vec3& at) { return {at, face_at(f).digit}; }

  std::array<face_point, 3> triple(int kind) {
    std::array<int, 3> f = {any_face(), any_face(), any_face()};
    std::array<face_point, 3> t;
    for (int i = 0; i < 3; ++i) t[static_cast<std::size_t>(i)] = point_on(f[static_cast<std::size_t>(i)], anywhere(f[static_cast<std::size_t>(i)]));
    const double top = std::max_element(m_.vertices.begin(), m_.vertices.end(), [](auto& a, auto& b) {
                         return a.at.y < b.at.y;
                       })->at.y;
    switch (kind) {
      case 0: break;  // as drawn
      case 1:         // two at one height
      case 2: {       // all three at one height
        const double h = pick(8) == 0 ? top : uniform(0, top);
        for (int i = 0; i < kind + 1; ++i) {
          for (int tries = 0; tries < 20; ++tries) {
            const int g = any_face();
            if (const auto p = at_height(g, h)) {
              t[static_cast<std::size_t>(i)] = point_on(g, *p);
              break;
            }
          }
        }
        break;
      }
      case 3: {  // on the base
        for (int i = 0, n = 1 + pick(2); i < n; ++i) {
          t[static_cast<std::size_t>(pick(3))] = point_on(m_.base, anywhere(m_.base));
        }
        break;
      }
      case 4: {  // collinear: three points of one segment in a face, or of an edge
        const int g = any_face();
        const vec3 a = anywhere(g), b = pick(2) ? anywhere(g) : on_edge(g);
        t = {point_on(g, a), point_on(g, b), point_on(g, a + uniform(-0.2, 1.2) * (b - a))};
        if (!on_face(g, t[2].at)) t[2] = point_on(g, a + 0.5 * (b - a));
        break;
      }
      case 5:  // two equal
        t[2] = t[pick(2)];
        break;
      case 6:  // on edges and at vertices only
        for (int i = 0; i < 3; ++i) {
          const int g = any_face();
          t[static_cast<std::size_t>(i)] = point_on(g, pick(2) ? on_edge(g) : at_vertex(g));
        }
        break;
      case 7: {  // all in one face
        const int g = any_face();
        for (int i = 0; i < 3; ++i) t[static_cast<std::size_t>(i)] = point_on(g, anywhere(g));
        break;
      }
      case 9: {  // seen nearly edge-on: two points on one line of sight, the third anywhere
        const int g = any_face();
        const vec3 a = anywhere(g);
        for (int h = 0; h < static_cast<int>(m_.faces.size()); ++h) {
          const auto b = sighted(h, a);
          if (h == g || !b) continue;
          // Off the line of sight by up to a unit and a half, within the face.
          const vec3 jittered = *b + uniform(-1.5, 1.5) * in_plane(h);
          t[0] = point_on(g, a);
          t[1] = point_on(h, on_face(h, jittered) ? jittered : *b);
          break;
        }
        break;
      }
      default: {  // nearly level: heights a few units apart
        const double h = uniform(5, top - 10), step = uniform(0.3, 3);
        for (int i = 0; i < 3; ++i) {
          for (int tries = 0; tries < 20; ++tries) {
            const int g = any_face();
            if (const auto p = at_height(g, h + step * i * (pick(2) ? 1 : -0.5) + (i == 2 ? step : 0))) {
              t[static_cast<std::size_t>(i)] = point_on(g, *p);
              break;
            }
          }
        }
        break;
      }
    }
    return t;
  }

 private:
  // Where the line of sight through a (the direction the projection flattens) meets face h's
  // plane, when that is on the face and not a itself.
  std::optional<vec3> sighted(int h, const vec3& a) const {
    const projection& pr = m_.to_pixel;
    const vec3 sight = cross({pr.ax.x, pr.ay.x, pr.az.x}, {pr.ax.y, pr.ay.y, pr.az.y});
    const face& fc = face_at(h);
    const vec3 p0 = vertex(fc.vertices[0]);
    const vec3 n = cross(vertex(fc.vertices[1]) - p0, vertex(fc.vertices[2]) - p0);
    if (std::abs(dot(n, sight)) < 1e-9) return std::nullopt;
    const vec3 b = a + (dot(n, p0 - a) / dot(n, sight)) * sight;
    if (len(b - a) < 1 || !on_face(h, b)) return std::nullopt;
    return b;
  }
  // A unit direction in face h's plane.
  vec3 in_plane(int h) const {
    const face& fc = face_at(h);
    const vec3 d = vertex(fc.vertices[1]) - vertex(fc.vertices[0]);
    return (1 / len(d)) * d;
  }

  bool on_face(int g, const vec3& p) const {
    const face& fc = face_at(g);
    const vec3 p0 = vertex(fc.vertices[0]);
    const vec3 n = cross(vertex(fc.vertices[1]) - p0, vertex(fc.vertices[2]) - p0);
    vec3 c;
    for (const int v : fc.vertices) c = c + (1.0 / static_cast<double>(fc.vertices.size())) * vertex(v);
    for (std::size_t i = 0; i < fc.vertices.size(); ++i) {
      const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
      const vec3 side = cross(b - a, n);
      if (dot(p - a, side) * dot(c - a, side) < -1e-9) return false;
    }
    return true;
  }

  const model& m_;
  std::mt19937 rng_;
};

// Whether the points give no plane: two nearer than the policy's `same`, or the third that
// near the line of the other two.
inline bool degenerate(const std::array<face_point, 3>& t, const tolerance& tol) {
  const vec3 a = t[0].at, b = t[1].at, c = t[2].at;
  if (std::min({len(b - a), len(c - b), len(c - a)}) < tol.same) return true;
  return len(cross(b - a, c - a)) / std::max({len(b - a), len(c - b), len(c - a)}) < tol.same;
}

// The triple as the source of a test case.
inline std::string describe(const std::array<face_point, 3>& t) {
  std::ostringstream os;
  os.precision(17);
  for (const face_point& p : t) {
    os << (&p == &t[0] ? "{" : ", ") << "{{" << p.at.x << ", " << p.at.y << ", " << p.at.z << "}, " << p.face << "}";
  }
  os << "}";
  return os.str();
}

}  // namespace construct::test
