// The solid's edges, faces and exact section.
//
// Depends on: solid.h, space.h.
#include "construct/solid.h"

#include <algorithm>
#include <cmath>

#include "construct/space.h"

namespace construct {

namespace {

const vec3& at(const model& m, int v) { return m.vertices[static_cast<std::size_t>(v)].at; }

// The mean of the corners, inside a convex face; onto_face uses it to tell the inner side of each
// edge.
vec3 centre(const model& m, const face& f) {
  vec3 c;
  for (const int v : f.vertices) c = c + at(m, v);
  return (1.0 / static_cast<double>(f.vertices.size())) * c;
}

// The first three corners must not lie on one line. Which way the normal points depends on the
// order of the corners, and the callers here work with either direction.
vec3 normal_of(const model& m, const face& f) {
  const vec3& p0 = at(m, f.vertices[0]);
  return unit(cross(at(m, f.vertices[1]) - p0, at(m, f.vertices[2]) - p0));
}

// The point of the segment a-b nearest to p.
vec3 nearest_on_segment(const vec3& p, const vec3& a, const vec3& b) {
  // a and b must differ, since the squared length is a divisor.
  const vec3 d = b - a;
  const double t = std::clamp(dot(p - a, d) / dot(d, d), 0.0, 1.0);
  return a + t * d;
}

}  // namespace

// Edges come in the order they are first met going round the faces. make_plan copies them into
// plan::lines in this order, so an edge's index is also its line's index.
std::vector<edge> edges_of(const model& m) {
  std::vector<edge> out;
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    const std::vector<int>& vs = m.faces[f].vertices;
    for (std::size_t i = 0; i < vs.size(); ++i) {
      const int a = vs[i], b = vs[(i + 1) % vs.size()];
      // Two faces can run along their shared edge in opposite directions: faces 0-1-2 and 2-1-3
      // give 1-2 and then 2-1, which must be one edge.
      auto same = [&](const edge& e) { return (e.a == a && e.b == b) || (e.a == b && e.b == a); };
      const auto it = std::find_if(out.begin(), out.end(), same);
      if (it == out.end()) {
        // The second face stays -1 until another face turns out to share the edge.
        out.push_back({a, b, {static_cast<int>(f), -1}});
      } else {
        it->faces[1] = static_cast<int>(f);
      }
    }
  }
  return out;
}

bool face_has(const model& m, int face, int v) {
  const std::vector<int>& vs = m.faces[static_cast<std::size_t>(face)].vertices;
  return std::find(vs.begin(), vs.end(), v) != vs.end();
}

bool on_hidden_plane(const model& m, const vec3& through, const vec3& dir, double tolerance) {
  bool hidden = false;
  for (const face& f : m.faces) {
    const vec3 n = normal_of(m, f);
    const vec3& p0 = at(m, f.vertices[0]);
    // A line lies in the plane when two of its points do. The second is through + dir, so the
    // length of dir affects how strict the test is.
    const bool in = std::abs(dot(through - p0, n)) <= tolerance && std::abs(dot(through + dir - p0, n)) <= tolerance;
    // One visible face containing the line settles it: an edge between a visible and a hidden face
    // is not hidden.
    if (in && !f.hidden) return false;
    hidden = hidden || in;
  }
  return hidden;
}

std::optional<vec3> onto_face(const model& m, int face, const vec3& p, double tolerance) {
  const construct::face& f = m.faces[static_cast<std::size_t>(face)];
  const vec3 n = normal_of(m, f);
  const vec3 q = p - dot(p - at(m, f.vertices[0]), n) * n;  // p in the face's plane
  const vec3 c = centre(m, f);
  bool inside = true;
  vec3 nearest = q;
  double best = INFINITY;
  for (std::size_t i = 0; i < f.vertices.size(); ++i) {
    const vec3& a = at(m, f.vertices[i]);
    const vec3& b = at(m, f.vertices[(i + 1) % f.vertices.size()]);
    const vec3 side = cross(b - a, n);  // in the plane, across the edge
    // The centre shows which sign of side is the inner one, so neither the corner order nor the
    // normal's direction matters. A point on the edge's line gives 0 and stays inside.
    if (dot(q - a, side) * dot(c - a, side) < 0) inside = false;
    const vec3 e = nearest_on_segment(q, a, b);
    if (distance(q, e) < best) {
      best = distance(q, e);
      nearest = e;
    }
  }
  const vec3 r = inside ? q : nearest;
  // Measured from the original p, so the height off the plane and the distance past the outline
  // count together: 3 off the plane and 4 outside the outline make 5.
  if (!(distance(p, r) <= tolerance)) return std::nullopt;  // also a point that is not a number
  return r;
}

bool on_face(const model& m, int face, const vec3& p, double tolerance) {
  return onto_face(m, face, p, tolerance).has_value();
}

std::vector<cut_vertex> section_of(const model& m, const std::vector<edge>& edges, const plane& alpha,
                                   double tolerance) {
  std::vector<cut_vertex> out;
  // A signed distance, comparable with tolerance, as long as alpha.normal has unit length;
  // make_plan sets it so.
  auto side = [&](int v) { return dot(alpha.normal, at(m, v)) - alpha.offset; };
  for (std::size_t v = 0; v < m.vertices.size(); ++v) {
    const int vi = static_cast<int>(v);
    // Model points that belong to no face are not corners of the solid and must not enter the
    // section.
    const bool in_a_face = std::any_of(m.faces.begin(), m.faces.end(), [&](const face& f) {
      return std::find(f.vertices.begin(), f.vertices.end(), vi) != f.vertices.end();
    });
    if (in_a_face && std::abs(side(vi)) <= tolerance) out.push_back({at(m, vi), vi, -1});
  }
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const double sa = side(edges[e].a), sb = side(edges[e].b);
    // An end on the plane was already taken as a vertex above, so using its edges too would repeat
    // the point. Ends on the same side mean no crossing.
    if (std::abs(sa) <= tolerance || std::abs(sb) <= tolerance || (sa < 0) == (sb < 0)) continue;
    // With distances 3 and -1 the crossing lies at t = 3 / 4 of the way from a to b.
    const double t = sa / (sa - sb);
    out.push_back({at(m, edges[e].a) + t * (at(m, edges[e].b) - at(m, edges[e].a)), -1, static_cast<int>(e)});
  }
  // Fewer than three points make no polygon; they are returned unsorted, so a caller has to check
  // the size.
  if (out.size() < 3) return out;
  vec3 c;
  for (const cut_vertex& k : out) c = c + k.at;
  c = (1.0 / static_cast<double>(out.size())) * c;
  // u and w are axes in the plane around the mean of the points, so sorting by angle puts the
  // corners in order around the convex section. out[0] has angle 0, but atan2 starts at minus pi,
  // so it need not stay first.
  const vec3 u = unit(out[0].at - c);
  const vec3 w = cross(alpha.normal, u);
  std::sort(out.begin(), out.end(), [&](const cut_vertex& p, const cut_vertex& q) {
    return std::atan2(dot(p.at - c, w), dot(p.at - c, u)) < std::atan2(dot(q.at - c, w), dot(q.at - c, u));
  });
  return out;
}

}  // namespace construct
