// The space checks of a pupil's step; see check.h.
//
// Depends on: check.h, space.h.
#include "construct/check.h"

#include <algorithm>
#include <cmath>

#include "construct/space.h"

namespace construct {

namespace {

const vec3 kUp{0, 1, 0};

// The normal is brought to unit length, so dot(normal, p) - offset is a signed distance in the
// model's units; holding() compares it directly with the policy's `on`.
plane through(const vec3& p, const vec3& normal) {
  const vec3 n = unit(normal);
  return {n, dot(n, p)};
}

// The planes a parallel is taken in: the faces' (the base's too) and the cutting plane.
bool face_or_cutting(const work_plane& w) { return w.kind == plane_kind::face || w.kind == plane_kind::cutting; }

}  // namespace

work_space::work_space(const model& m, const std::vector<edge>& edges, const plane& alpha,
                       const std::array<vec3, 3>& chosen, const tolerance& tol)
    : tol_(tol) {
  // A plane's id is its place in planes_, not its face's index: skipping the base here and adding
  // it last gives a six-faced figure base_ 5 and cutting_ 6, whatever m.base is.
  auto at = [&](int v) { return m.vertices[static_cast<std::size_t>(v)].at; };
  auto add_face = [&](std::size_t f) {
    const std::vector<int>& vs = m.faces[f].vertices;
    planes_.push_back({through(at(vs[0]), cross(at(vs[1]) - at(vs[0]), at(vs[2]) - at(vs[0]))), plane_kind::face,
                       static_cast<int>(f), -1});
  };
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    if (static_cast<int>(f) != m.base) add_face(f);
  }
  base_ = static_cast<int>(planes_.size());
  add_face(static_cast<std::size_t>(m.base));
  cutting_ = static_cast<int>(planes_.size());
  planes_.push_back({alpha, plane_kind::cutting, -1, -1});
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const vec3 a = at(edges[e].a), d = at(edges[e].b) - a;
    const int id = static_cast<int>(e);
    // An upright edge has to branch off, because its cross product with kUp is near zero and gives
    // no normal.
    if (!vertical(d)) {
      planes_.push_back({through(a, cross(d, kUp)), plane_kind::vertical, -1, id});
      continue;
    }
    for (const vec3& g : chosen) {
      const vec3 w{g.x - a.x, 0, g.z - a.z};
      // w is the level offset from the edge to the chosen point; a point on the edge's own line
      // gives no direction, so it adds no plane.
      if (norm(w) > tol.on) planes_.push_back({through(a, cross(kUp, w)), plane_kind::vertical, -1, id});
    }
  }
}

std::vector<int> work_space::holding(const vec3& p) const {
  std::vector<int> out;
  for (std::size_t i = 0; i < planes_.size(); ++i) {
    const plane& w = planes_[i].at;
    if (std::abs(dot(w.normal, p) - w.offset) <= tol_.on) out.push_back(static_cast<int>(i));
  }
  return out;
}

std::vector<int> work_space::holding(const vec3& p, const vec3& dir) const {
  std::vector<int> out;
  for (const int i : holding(p)) {
    const plane& w = planes_[static_cast<std::size_t>(i)].at;
    // The second point tested is p + dir, so the length of dir matters: the same tilt strays
    // farther from the plane at the end of a longer dir.
    if (std::abs(dot(w.normal, p + dir) - w.offset) <= tol_.on) out.push_back(i);
  }
  return out;
}

bool work_space::projection(const vec3& foot, const vec3& p) const {
  // The base is the plane y = 0, so p = (10, 33, 5) has its foot at (10, 0, 5). A point already in
  // the base has no projection here.
  return p.y > tol_.on && distance(foot, {p.x, 0, p.z}) <= tol_.on;
}

bool work_space::joinable(const vec3& p, const std::vector<int>& on_p, const vec3& q,
                          const std::vector<int>& on_q) const {
  return common_plane(on_p, on_q) >= 0 || projection(p, q) || projection(q, p);
}

bool work_space::parallel_allowed(const std::vector<int>& on_point, const std::vector<int>& on_line,
                                  const vec3& dir) const {
  if (vertical(dir)) return true;
  for (const int i : on_point) {
    const work_plane& a = plane_at(i);
    if (!face_or_cutting(a)) continue;
    for (const int j : on_line) {
      const work_plane& b = plane_at(j);
      // Planes through edges do not count. On a cube, a point of the top face and a line of the
      // base pass, since the two normals are parallel.
      if (face_or_cutting(b) && (i == j || parallel(a.at.normal, b.at.normal, tol_.parallel_sine))) return true;
    }
  }
  return false;
}

crossing_check work_space::crossing(const vec3& p1, const vec3& d1, const vec3& p2, const vec3& d2) const {
  // Parallel lines must leave first: c would be near zero, and both formulas below divide by its
  // length.
  if (parallel(d1, d2, tol_.parallel_sine)) return {crossing_kind::parallel, {}};
  const vec3 c = cross(d1, d2), w = p2 - p1;
  if (std::abs(dot(w, c)) / norm(c) > tol_.meet) return {crossing_kind::skew, {}};
  // The point is taken on the first line. With p1 = (0,0,0), d1 = (1,0,0), p2 = (2,-1,0), d2 =
  // (0,1,0), c is (0,0,1) and the factor is 2, giving (2,0,0).
  return {crossing_kind::meet, p1 + (dot(cross(w, d2), c) / dot(c, c)) * d1};
}

bool work_space::vertical(const vec3& dir) const { return parallel(dir, kUp, tol_.parallel_sine); }

int common_plane(const std::vector<int>& a, const std::vector<int>& b) {
  for (const int i : a) {
    if (std::find(b.begin(), b.end(), i) != b.end()) return i;
  }
  return -1;
}

}  // namespace construct
