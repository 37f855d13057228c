// Internal projection, for a plane whose trace falls far outside the drawing: where the
// plane meets an edge is found in a vertical plane through that edge. Its base line meets
// the projections of the chosen points' lines; the verticals there meet those lines in
// points of the plane; the line through two of them (or a chosen point and one, for an
// upright edge) meets the edge. Every line stays near the figure.
//
// Depends on: methods.h, space.h.
#include <cmath>

#include "construct/methods.h"
#include "construct/space.h"

namespace construct {

namespace {

// A known vertical line: a plumb line or a vertical edge.
std::optional<int> vertical_line(const construction& c) {
  for (std::size_t l = 0; l < c.out.lines.size(); ++l) {
    if (parallel(c.out.lines[l].dir, {0, 1, 0}, c.tol.parallel_sine)) return static_cast<int>(l);
  }
  return std::nullopt;
}

// The base projection of a figure vertex: itself on the base, or a known point under it.
std::optional<int> foot(const construction& c, int v) {
  const vec3 p = c.point_at(v);
  if (p.y <= c.tol.on) return v;
  for (std::size_t i = 0; i < c.m.vertices.size(); ++i) {
    const vec3& q = c.m.vertices[i].at;
    if (q.y <= c.tol.on && std::hypot(q.x - p.x, q.z - p.z) <= c.tol.on) return static_cast<int>(i);
  }
  return std::nullopt;
}

int abc_of(const construction& c, int i) { return c.abc[static_cast<std::size_t>(i)]; }
int proj_of(const construction& c, int i) { return c.proj[static_cast<std::size_t>(i)]; }

// A point of the plane in the vertical plane over base line b0: the projections' line of
// the pair (g, h) meets b0, the vertical there meets the pair's line. Math only.
std::optional<vec3> lifted(const construction& c, int b0_through_a, const vec3& b0_dir, int g, int h) {
  const vec3 pg = c.point_at(proj_of(c, g)), ph = c.point_at(proj_of(c, h));
  if (distance(pg, ph) <= c.tol.same) return std::nullopt;
  const auto x = meet(c.point_at(b0_through_a), b0_dir, pg, ph - pg, c.tol);
  if (!x || (c.strict && !c.seen(*x))) return std::nullopt;
  const vec3 a = c.point_at(abc_of(c, g)), b = c.point_at(abc_of(c, h));
  const auto top = meet(*x, {0, 1, 0}, a, b - a, c.tol);
  if (!top || (c.strict && !c.seen(*top))) return std::nullopt;
  return top;
}

// The names a lifted point's steps give its page.
struct lift_names {
  std::vector<std::string> proj_lines, feet, lines, tops;
};

// Emits the steps of lifted(): returns the point and records the names for the page.
int lift(construction& c, int b0, int g, int h, int vertical, lift_names& names) {
  const int lp = c.join(proj_of(c, g), proj_of(c, h), line_role::pair);
  const int x = c.meet(b0, lp, {"", "Q", &c.q_index}, {on_kind::base_plane, -1});
  const int up = c.parallel_to(x, vertical, line_role::auxiliary);
  const int gh = c.join(abc_of(c, g), abc_of(c, h), line_role::pair);
  const int top = c.meet(up, gh, {"", "R", &c.r_index}, {on_kind::line, gh});
  names.proj_lines.push_back(c.pair_name(proj_of(c, g), proj_of(c, h)));
  names.feet.push_back(c.name_of(x));
  names.lines.push_back(c.pair_name(abc_of(c, g), abc_of(c, h)));
  names.tops.push_back(c.name_of(top));
  return top;
}

// Cut vertex k on edge e, in the vertical plane through e.
bool internal_on(construction& c, std::size_t k, int e, int vertical) {
  const edge& ed = c.edges[static_cast<std::size_t>(e)];
  const vec3 u = c.point_at(ed.a), w = c.point_at(ed.b);
  const int fa = ed.faces[0], fb = ed.faces[1];
  const bool upright = std::hypot(u.x - w.x, u.z - w.z) <= c.tol.on;
  const vec3 edge_dir = w - u;
  auto meets_edge = [&](const vec3& p, const vec3& q) {
    return distance(p, q) > c.tol.same && meet(p, q - p, u, edge_dir, c.tol).has_value();
  };
  // A chosen point G in the vertical plane: the plane through the edge and G for an
  // upright edge; the line from G to one lifted point then meets the edge.
  std::optional<int> fu, fw;
  vec3 b0_dir;
  if (!upright) {
    fu = foot(c, ed.a);
    fw = foot(c, ed.b);
    if (!fu || !fw) return false;
    b0_dir = c.point_at(*fw) - c.point_at(*fu);
  }
  for (int g = 0; g < 3; ++g) {
    const vec3 pg = c.point_at(proj_of(c, g));
    int b0_from = -1;
    vec3 dir;
    if (upright) {
      const int v = u.y <= w.y ? ed.a : ed.b;
      if (std::hypot(pg.x - c.point_at(v).x, pg.z - c.point_at(v).z) <= c.tol.same) continue;
      b0_from = proj_of(c, g);
      dir = c.point_at(v) - pg;
    } else {
      if (distance_to_line(pg, c.point_at(*fu), b0_dir) > c.tol.on) continue;
      b0_from = *fu;
      dir = b0_dir;
    }
    const int h = g == 0 ? 1 : 0, j = g == 2 ? 1 : 2;
    const auto x = lifted(c, b0_from, dir, h, j);
    if (!x || !meets_edge(c.point_at(abc_of(c, g)), *x)) continue;
    const int pg_page = c.open_page(page_template::internal_vertical);
    const int b0 = upright ? c.join(proj_of(c, g), u.y <= w.y ? ed.a : ed.b, line_role::auxiliary)
                           : c.join(*fu, *fw, line_role::auxiliary);
    lift_names n;
    const int top = lift(c, b0, h, j, vertical, n);
    const int l = c.join(abc_of(c, g), top, line_role::auxiliary);
    const int id = c.section_point(k, l, -1, e);
    if (id < 0) return false;
    c.name_page(pg_page, {c.face_name(fa), c.face_name(fb), c.name_of(abc_of(c, g)), n.proj_lines[0], n.feet[0],
                          n.lines[0], n.tops[0], c.name_of(id)});
    c.drop_if_unused(pg_page);  // every line and point of it known already
    return true;
  }
  if (upright) return false;
  // Two lifted points from two pairs.
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  std::vector<std::pair<int, int>> use;
  std::vector<vec3> at;
  for (const auto& pr : pairs) {
    const auto x = lifted(c, *fu, b0_dir, pr[0], pr[1]);
    if (!x || (!at.empty() && distance(at[0], *x) <= c.tol.same)) continue;
    use.push_back({pr[0], pr[1]});
    at.push_back(*x);
    if (at.size() == 2) break;
  }
  if (at.size() < 2 || !meets_edge(at[0], at[1])) return false;
  const int pg_page = c.open_page(page_template::internal_edge);
  const int b0 = c.join(*fu, *fw, line_role::auxiliary);
  lift_names n;
  const int t1 = lift(c, b0, use[0].first, use[0].second, vertical, n);
  const int t2 = lift(c, b0, use[1].first, use[1].second, vertical, n);
  const int l = c.join(t1, t2, line_role::auxiliary);
  const int id = c.section_point(k, l, -1, e);
  if (id < 0) return false;
  c.name_page(pg_page, {c.face_name(fa), c.face_name(fb), list_of(n.proj_lines), list_of(n.feet), list_of(n.lines),
                        list_of(n.tops), c.pair_name(t1, t2), c.name_of(id)});
  c.drop_if_unused(pg_page);
  return true;
}

}  // namespace

bool internal_point(construction& c, std::size_t k) {
  const auto vertical = vertical_line(c);
  if (!vertical) return false;
  std::vector<int> tries;
  if (c.cut[k].edge >= 0) {
    tries.push_back(c.cut[k].edge);
  } else {
    for (std::size_t i = 0; i < c.edges.size(); ++i) {
      const edge& e = c.edges[i];
      const int other = e.a == c.cut[k].vertex ? e.b : e.b == c.cut[k].vertex ? e.a : -1;
      if (other >= 0 && std::abs(dot(c.out.alpha.normal, c.point_at(other)) - c.out.alpha.offset) > c.tol.on) {
        tries.push_back(static_cast<int>(i));
      }
    }
  }
  for (const int e : tries) {
    if (internal_on(c, k, e, *vertical)) return true;
  }
  return false;
}

bool by_internal_projection(construction& c) {
  c.plumbs(page_template::internal_method);
  for (std::size_t k = 0; k < c.cut.size(); ++k) {
    if (c.cut_point[k] < 0 && !internal_point(c, k)) return false;
  }
  if (!c.faces(nullptr)) return false;
  c.hatch();
  return true;
}

}  // namespace construct
