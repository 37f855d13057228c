// The planner: refusals, A, B and C named by height, and the choice of method (methods.h)
// for the three chosen points.
//
// Depends on: plan.h, methods.h, solid.h, space.h.
#include "construct/plan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "construct/methods.h"
#include "construct/solid.h"
#include "construct/space.h"

namespace construct {

namespace {

// How many of the points the steps find fall outside the drawing window.
int off_screen(const model& m, const plan& p) {
  int n = 0;
  for (const step& s : p.steps) {
    if (s.point >= 0 && !m.window.contains(p.points[static_cast<std::size_t>(s.point)].px)) ++n;
  }
  return n;
}

}  // namespace

plan make_plan(const model& m, const std::array<face_point, 3>& chosen, const tolerance& tol) {
  plan out;
  const std::vector<edge> edges = edges_of(m);
  for (std::size_t i = 0; i < m.vertices.size(); ++i) {
    out.points.push_back({m.vertices[i].name, m.vertices[i].at, m.to_pixel(m.vertices[i].at),
                          {on_kind::figure, static_cast<int>(i)}});
  }
  for (const edge& e : edges) {
    const vec3 a = m.vertices[static_cast<std::size_t>(e.a)].at, b = m.vertices[static_cast<std::size_t>(e.b)].at;
    out.lines.push_back({"", a, b - a, line_role::edge, -1, e.a, e.b, m.to_pixel(a), m.to_pixel(b)});
  }

  // Each point on its face.
  std::array<vec3, 3> at;
  for (int i = 0; i < 3; ++i) {
    const face_point& c = chosen[static_cast<std::size_t>(i)];
    const auto f = std::find_if(m.faces.begin(), m.faces.end(), [&](const face& x) { return x.digit == c.face; });
    const auto on = f == m.faces.end() ? std::nullopt
                                       : onto_face(m, static_cast<int>(f - m.faces.begin()), c.at, tol.same);
    if (!on) {
      out.refused = refusal::off_face;
      out.refused_point = i;
      return out;
    }
    at[static_cast<std::size_t>(i)] = *on;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (distance(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(j)]) < tol.same) {
        out.refused = refusal::equal_points;
        return out;
      }
    }
  }
  const vec3 n = cross(at[1] - at[0], at[2] - at[0]);
  const double longest = std::max({distance(at[0], at[1]), distance(at[1], at[2]), distance(at[0], at[2])});
  if (norm(n) / longest < tol.same) {  // the triangle's least height
    out.refused = refusal::collinear;
    return out;
  }

  // A, B, C by height: A the highest (the later one on a tie), B and C in the given order.
  int im = 0;
  const double h = std::max({at[0].y, at[1].y, at[2].y});
  for (int i = 0; i < 3; ++i) {
    if (at[static_cast<std::size_t>(i)].y == h) im = i;
  }
  out.abc = {im, im == 0 ? 1 : 0, im == 2 ? 1 : 2};
  const char* const letters[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    out.given[static_cast<std::size_t>(i)] = static_cast<int>(out.points.size());
    const face_point& c = chosen[static_cast<std::size_t>(i)];
    const int f = static_cast<int>(
        std::find_if(m.faces.begin(), m.faces.end(), [&](const face& x) { return x.digit == c.face; }) -
        m.faces.begin());
    out.points.push_back({"", at[static_cast<std::size_t>(i)], m.to_pixel(at[static_cast<std::size_t>(i)]),
                          {on_kind::face, f}});
  }
  for (int i = 0; i < 3; ++i) {
    out.points[static_cast<std::size_t>(out.given[static_cast<std::size_t>(out.abc[static_cast<std::size_t>(i)])])]
        .name = letters[i];
  }
  out.alpha = {unit(n), dot(unit(n), at[0])};
  out.parallel_to_base = parallel(n, {0, 1, 0}, tol.parallel_sine) && h > tol.on;

  if (const auto f = face_in_plane(m, out.alpha, tol)) {
    out.how = method::face;
    out.face = *f;
    construction c(m, edges, out, tol, false);
    by_face(c);
    return c.out;
  }

  if (std::abs(at[0].y - at[1].y) <= tol.on && std::abs(at[0].y - at[2].y) <= tol.on) {
    out.how = method::parallel;
    construction c(m, edges, out, tol, false);
    by_parallels(c);
    return c.out;
  }

  // The trace method where its points are on the screen; else internal projection; else
  // whichever leaves fewer points off the screen.
  std::optional<plan> best;
  int best_off = 0;
  for (const bool strict : {true, false}) {
    for (const method how : {method::trace, method::internal}) {
      out.how = how;
      construction c(m, edges, out, tol, strict);
      if (!(how == method::trace ? by_trace(c) : by_internal_projection(c))) continue;
      if (strict) return c.out;
      const int off = off_screen(m, c.out);
      if (!best || off < best_off) {
        best = c.out;
        best_off = off;
      }
    }
  }
  if (!best) {
    out.refused = refusal::unbuilt;
    return out;
  }
  return *best;
}

}  // namespace construct
