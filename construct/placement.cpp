// A pupil's tip placed on its face; see placement.h.
//
// Depends on: placement.h, bands.h, space.h.
#include "construct/placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "construct/bands.h"
#include "construct/space.h"

namespace construct {

namespace {

// Leaves the other fields at their defaults, so at and px mean something only with verdict::taken;
// for same_point the caller adds same_as.
placing refused(verdict why) {
  placing p;
  p.why = why;
  return p;
}

// Its sign tells on which side of the line a-b the point c lies; it is 0 on the line.
double cross2(const pixel& a, const pixel& b, const pixel& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

pixel nearest_on_side(const pixel& p, const pixel& a, const pixel& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy};
}

// The point of the face's plane (normal . p == offset) that the projection puts at q.
std::optional<vec3> lift(const projection& pr, const vec3& normal, double offset, const pixel& q) {
  // Rows: the pixel's x, its y, the plane; unknowns the point's x, y, z.
  const double a[3][3] = {{pr.ax.x, pr.ay.x, pr.az.x}, {pr.ax.y, pr.ay.y, pr.az.y}, {normal.x, normal.y, normal.z}};
  // The projection is origin + x * ax + y * ay + z * az, so the origin moves to the right-hand
  // side.
  const double r[3] = {q.x - pr.origin.x, q.y - pr.origin.y, offset};
  auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(a);
  if (std::abs(d) < 1e-12) return std::nullopt;  // the face seen edge-on: no pixel lifts
  double out[3];
  // Cramer's rule: column c of the matrix is replaced by r, and the ratio of the determinants is
  // unknown c.
  for (int c = 0; c < 3; ++c) {
    double b[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) b[i][j] = j == c ? r[i] : a[i][j];
    }
    out[c] = det(b) / d;
  }
  return vec3{out[0], out[1], out[2]};
}

}  // namespace

placing place_tip(const model& m, int digit, const pixel& tip, std::span<const vec3> earlier) {
  const auto f = std::find_if(m.faces.begin(), m.faces.end(), [&](const face& x) { return x.digit == digit; });
  if (f == m.faces.end()) return refused(verdict::off_face);
  std::vector<pixel> outline;
  for (const int v : f->vertices) outline.push_back(m.to_pixel(m.vertices[static_cast<std::size_t>(v)].at));
  bool inside = true;
  double least = INFINITY;
  pixel nearest = tip;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const pixel& a = outline[i];
    const pixel& b = outline[(i + 1) % outline.size()];
    const pixel& c = outline[(i + 2) % outline.size()];  // a corner on the inner side of a-b
    // Opposite signs put the tip across this side from the rest of the face. Comparing with c
    // makes the test independent of which way round the outline runs in the drawing, but it needs
    // a convex outline. A tip exactly on a side gives 0 and counts as inside.
    if (cross2(a, b, tip) * cross2(a, b, c) < 0) inside = false;
    const pixel n = nearest_on_side(tip, a, b);
    const double d = std::hypot(n.x - tip.x, n.y - tip.y);
    if (d < least) {
      least = d;
      nearest = n;
    }
  }
  // The wide limit has to be tested first: the other way round, a tip far from the face would be
  // reported as a near miss.
  if (!inside && least > kNearMissPx) return refused(verdict::off_face);
  if (!inside && least > kSnapPx) return refused(verdict::near_miss);
  // A tip inside stays where it is, however close to the outline; only one outside within the band
  // is moved.
  const pixel q = inside ? tip : nearest;
  const vec3& p0 = m.vertices[static_cast<std::size_t>(f->vertices[0])].at;
  // The normal need not have unit length, because the offset passed to lift is taken with the same
  // n.
  const vec3 n = cross(m.vertices[static_cast<std::size_t>(f->vertices[1])].at - p0,
                       m.vertices[static_cast<std::size_t>(f->vertices[2])].at - p0);
  const auto at = lift(m.to_pixel, n, dot(n, p0), q);
  // A face seen edge-on has no single point for a pixel, so the tip is refused like one off the
  // face.
  if (!at) return refused(verdict::off_face);
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    if (distance(*at, earlier[i]) < kApartPx) {
      placing p = refused(verdict::same_point);
      // The first earlier point that is too near is the one reported.
      p.same_as = static_cast<int>(i);
      return p;
    }
  }
  // px is q and not the tip, so the pixel and the point in space agree after snapping.
  return {verdict::taken, *at, q, -1};
}

}  // namespace construct
