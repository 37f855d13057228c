// The trace method, the presets' own: the plumb lines, two points of the trace from pairs
// of chosen points and their projections (or one and a level pair), the trace cut with the
// base edges, then in each lateral face the line through a known point and where the
// face's base edge meets the trace.
//
// Depends on: methods.h, space.h.
#include <algorithm>
#include <cmath>

#include "construct/methods.h"
#include "construct/space.h"

namespace construct {

namespace {

// How far the pixel of p lies outside the window (0 inside).
double beyond(const model& m, const vec3& p) {
  const pixel q = m.to_pixel(p);
  const window_rect& w = m.window;
  return std::hypot(std::max({w.left - q.x, 0.0, q.x - w.right}), std::max({w.top - q.y, 0.0, q.y - w.bottom}));
}

// A vertical plane holds the plumb lines: the trace joins two of the projections.
bool vertical_trace(construction& c) {
  int a = c.proj[0], b = -1;
  for (std::size_t i = 1; i < 3 && b < 0; ++i) {
    if (distance(c.point_at(c.proj[i]), c.point_at(a)) > c.tol.same) b = c.proj[i];
  }
  if (b < 0 && distance(c.point_at(c.proj[1]), c.point_at(c.proj[2])) > c.tol.same) {
    a = c.proj[1];
    b = c.proj[2];
  }
  if (b < 0) return false;
  c.open_page(page_template::trace_vertical, {c.name_of(a), c.name_of(b), c.pair_name(a, b)});
  c.trace_line = c.add_line(c.pair_name(a, b), c.point_at(a), c.point_at(b) - c.point_at(a), line_role::trace);
  c.emit({step_kind::trace, {a, b}, {}, -1, c.trace_line});
  return true;
}

// The trace from two trace points, or from one and a level pair; false when the points it
// needs are not there (or, when strict, outside the window).
bool trace(construction& c) {
  struct candidate {
    int given = -1;      // a chosen point on the base
    int g = -1, h = -1;  // or the pair (indices 0..2 in A, B, C order)
    vec3 at;
  };
  if (std::abs(c.out.alpha.normal.y) <= c.tol.parallel_sine) return vertical_trace(c);
  std::vector<candidate> all;
  std::optional<std::pair<int, int>> level;
  for (const int id : c.abc) {
    if (c.point_at(id).y <= c.tol.on) all.push_back({id, -1, -1, c.point_at(id)});
  }
  const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pr : pairs) {
    const vec3 g = c.point_at(c.abc[static_cast<std::size_t>(pr[0])]);
    const vec3 h = c.point_at(c.abc[static_cast<std::size_t>(pr[1])]);
    if (g.y <= c.tol.on || h.y <= c.tol.on) continue;
    if (std::abs(g.y - h.y) <= c.tol.on) {
      if (!level) level = std::pair{pr[0], pr[1]};
      continue;
    }
    if (std::hypot(g.x - h.x, g.z - h.z) <= c.tol.on) {  // one above the other: their foot
      const int foot = c.proj[static_cast<std::size_t>(pr[0])];
      all.push_back({foot, -1, -1, c.point_at(foot)});
      continue;
    }
    all.push_back({-1, pr[0], pr[1], g + (g.y / (g.y - h.y)) * (h - g)});
  }
  // The nearest the window first (inside it, in the order above).
  std::stable_sort(all.begin(), all.end(),
                   [&](const candidate& x, const candidate& y) { return beyond(c.m, x.at) < beyond(c.m, y.at); });
  std::vector<candidate> chosen;
  for (const candidate& x : all) {
    if (chosen.size() == 2) break;
    if (c.strict && !c.seen(x.at)) continue;
    if (!chosen.empty() && distance(chosen[0].at, x.at) <= c.tol.same) continue;
    chosen.push_back(x);
  }
  if (chosen.size() < 2 && !(chosen.size() == 1 && level)) return false;

  auto abc = [&](int i) { return c.abc[static_cast<std::size_t>(i)]; };
  auto proj = [&](int i) { return c.proj[static_cast<std::size_t>(i)]; };
  std::vector<int> ids;
  for (const candidate& x : chosen) {
    if (x.given >= 0) {
      ids.push_back(x.given);
      continue;
    }
    const std::string name = c.pair_points == 0 ? "P" : "X";
    ++c.pair_points;
    const int pg = c.open_page(page_template::trace_points);
    const int l1 = c.join(abc(x.g), abc(x.h), line_role::pair);
    const int l2 = c.join(proj(x.g), proj(x.h), line_role::pair);
    const int p = c.meet(l1, l2, {name}, {on_kind::trace, -1});
    c.name_page(pg, {c.pair_name(abc(x.g), abc(x.h)), c.pair_name(proj(x.g), proj(x.h)), c.name_of(p)});
    c.drop_if_unused(pg);  // the point found already
    ids.push_back(p);
  }
  if (ids.size() == 2) {
    const std::string name = c.pair_name(ids[0], ids[1]);
    c.open_page(page_template::trace, {c.name_of(ids[0]), c.name_of(ids[1]), name});
    c.trace_line = c.add_line(name, c.point_at(ids[0]), c.point_at(ids[1]) - c.point_at(ids[0]), line_role::trace);
    c.emit({step_kind::trace, ids, {}, -1, c.trace_line});
  } else {
    const int pg = c.open_page(page_template::trace_parallel);
    const int l = c.join(abc(level->first), abc(level->second), line_role::pair);
    c.name_page(pg, {c.pair_name(abc(level->first), abc(level->second)), c.name_of(ids[0])});
    c.trace_line = c.add_line("", c.point_at(ids[0]), c.line_at(l).dir, line_role::trace);
    c.emit({step_kind::trace, {ids[0]}, {l}, -1, c.trace_line});
  }
  for (point_def& p : c.out.points) {
    if (p.on.kind == on_kind::trace) p.on.index = c.trace_line;
  }
  return true;
}

// The trace cuts the base face's edges: a side of the section on the base.
void base_side(construction& c) {
  const int f = c.m.base;
  const int pg = c.open_page(page_template::base_side);
  c.finish_face(f, c.trace_line);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < c.cut.size(); ++i) {
    if (c.cut_on_face(i, f) && c.cut_point[i] >= 0) names.push_back(c.name_of(c.cut_point[i]));
  }
  names.resize(2);
  c.name_page(pg, {c.trace_slot(), names[0], names[1]});
  c.drop_if_unused(pg);  // nothing new on the base: the trace is its side
}

// A face with one known point q: parallel to the trace in a level face, parallel to the
// base edge where that is parallel to the trace, else through q and where the base edge,
// extended, meets the trace (inside the window unless far).
bool from_trace(construction& c, int f, bool far) {
  const int q = c.known_in(f)[0];
  if (c.horizontal(f)) {
    const int pg = c.open_page(page_template::face_parallel_trace);
    const int l = c.parallel_to(q, c.trace_line, line_role::section, f);
    c.name_page(pg, {c.face_name(f), c.name_of(q), c.trace_slot(), list_of(c.finish_face(f, l))});
    c.drop_if_unused(pg);
    return true;
  }
  const int e = c.base_edge(f);
  if (e < 0) return false;
  if (parallel(c.line_at(e).dir, c.line_at(c.trace_line).dir, c.tol.parallel_sine)) {
    c.parallel_to_edge(f, q, e);
    return true;
  }
  const auto t = c.crossing(c.trace_line, e);
  if (!t || distance(*t, c.point_at(q)) <= c.tol.same) return false;
  if (!far && !c.m.window.contains(c.m.to_pixel(*t))) return false;
  const int pg = c.open_page(page_template::face_by_trace);
  const int tp = c.meet(c.trace_line, e, {"", "T", &c.t_index}, c.on_line(e, *t));
  const int l = c.join(q, tp, line_role::section, f);
  const std::vector<std::string> found = c.finish_face(f, l);
  c.name_page(pg, {c.face_name(f), c.trace_slot(), c.name_of(tp), c.name_of(q), list_of(found)});
  c.drop_if_unused(pg);
  return true;
}

}  // namespace

bool by_trace(construction& c) {
  c.plumbs(page_template::plumb);
  if (!trace(c)) return false;
  if (c.crossed(c.m.base)) base_side(c);
  if (!c.faces(from_trace)) return false;
  c.hatch();
  return true;
}

}  // namespace construct
