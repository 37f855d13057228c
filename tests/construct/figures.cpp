#include "tests/construct/figures.h"

#include <cmath>

namespace construct::test {

namespace {

vec3 sub(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 add(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 scale(double k, const vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
double dot3(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross3(const vec3& a, const vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

std::vector<vec3> exact_section(const model& m, const plane& alpha) {
  // A square in the plane far larger than the figure, around the plane's point nearest the origin.
  const vec3 n = alpha.normal;
  const vec3 c = scale(alpha.offset / dot3(n, n), n);
  const vec3 any = std::abs(n.x) < 0.9 ? vec3{1, 0, 0} : vec3{0, 1, 0};
  vec3 u = cross3(n, any);
  u = scale(1000 / std::sqrt(dot3(u, u)), u);
  vec3 w = cross3(n, u);
  w = scale(1000 / std::sqrt(dot3(w, w)), w);
  std::vector<vec3> poly = {add(c, add(u, w)), add(c, sub(w, u)), sub(c, add(u, w)), add(c, sub(u, w))};
  vec3 inside{};
  std::size_t count = 0;
  for (const face& f : m.faces) {
    for (const int v : f.vertices) {
      inside = add(inside, m.vertices[static_cast<std::size_t>(v)].at);
      ++count;
    }
  }
  inside = scale(1.0 / static_cast<double>(count), inside);
  for (const face& f : m.faces) {
    const vec3 p0 = m.vertices[static_cast<std::size_t>(f.vertices[0])].at;
    vec3 fn = cross3(sub(m.vertices[static_cast<std::size_t>(f.vertices[1])].at, p0),
                     sub(m.vertices[static_cast<std::size_t>(f.vertices[2])].at, p0));
    if (dot3(fn, sub(inside, p0)) > 0) fn = scale(-1, fn);  // outward
    fn = scale(1 / std::sqrt(dot3(fn, fn)), fn);
    std::vector<vec3> kept;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const vec3& a = poly[i];
      const vec3& b = poly[(i + 1) % poly.size()];
      const double sa = dot3(fn, sub(a, p0)), sb = dot3(fn, sub(b, p0));
      constexpr double on = 1e-7;  // a point this near the face's plane is on it
      if (sa <= on) kept.push_back(a);
      if ((sa < -on && sb > on) || (sa > on && sb < -on)) kept.push_back(add(a, scale(sa / (sa - sb), sub(b, a))));
    }
    poly = kept;
  }
  // Drop repeats: a vertex of the figure cut by several faces, or a plane that passes it
  // closer than the planner's `on` (cut a thousandth of a unit apart, far below a pixel).
  constexpr double repeat = 1e-3;
  std::vector<vec3> out;
  for (const vec3& p : poly) {
    if (!out.empty() && std::sqrt(dot3(sub(out.back(), p), sub(out.back(), p))) < repeat) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && std::sqrt(dot3(sub(out.back(), out.front()), sub(out.back(), out.front()))) < repeat) {
    out.pop_back();
  }
  // Drop the points inside a straight run (where the plane holds an edge of the figure).
  for (std::size_t i = 0; out.size() > 3 && i < out.size();) {
    const vec3& a = out[(i + out.size() - 1) % out.size()];
    const vec3& b = out[(i + 1) % out.size()];
    const vec3 t = cross3(sub(out[i], a), sub(b, a));
    if (std::sqrt(dot3(t, t)) < 1e-6 * std::sqrt(dot3(sub(b, a), sub(b, a)))) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return out;
}

bool same_polygon(const model& m, const std::vector<vec3>& a, const std::vector<vec3>& b, double pixels) {
  if (a.size() != b.size() || a.empty()) return false;
  const std::size_t n = a.size();
  auto near = [&](const vec3& p, const vec3& q) {
    const pixel s = m.to_pixel(p), t = m.to_pixel(q);
    return std::hypot(s.x - t.x, s.y - t.y) <= pixels;
  };
  for (std::size_t start = 0; start < n; ++start) {
    for (const int dir : {1, -1}) {
      bool all = true;
      for (std::size_t i = 0; i < n && all; ++i) {
        const int k = static_cast<int>(start) + dir * static_cast<int>(i), ni = static_cast<int>(n);
        const std::size_t j = static_cast<std::size_t>(((k % ni) + ni) % ni);
        all = near(a[i], b[j]);
      }
      if (all) return true;
    }
  }
  return false;
}

std::vector<vec3> polygon_of(const plan& p) {
  std::vector<vec3> out;
  for (const int id : p.polygon) out.push_back(p.points[static_cast<std::size_t>(id)].at);
  return out;
}

}  // namespace construct::test
