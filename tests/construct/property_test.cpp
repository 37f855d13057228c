// The planner over many seeded random triples of face points per figure (triples.h):
// refused exactly when the points give no plane; otherwise the polygon is the exact
// section, every step draws from known points and lines only, every point a step yields
// lies where the step says, every vertex of the polygon is constructed, and a point found
// outside the drawing window is said to be so by a step of its own. Prints the planner's
// figures: the methods chosen and how often a point falls outside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "tests/construct/figures.h"
#include "tests/construct/names.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

using namespace test;

double to_line(const vec3& p, const line_def& l) { return len(cross(p - l.through, l.dir)) / len(l.dir); }



// The checks of one plan; returns the first fault, or an empty string.
std::string fault(const model& m, const std::array<face_point, 3>& t, const plan& p) {
  const tolerance tol = tolerance_for(m);
  // What the steps find lies on what they say to the policy's `on` (a plane that passes a
  // vertex that near goes through it).
  const double kOn = tol.on;
  auto parallel_dirs = [&](const vec3& a, const vec3& b) { return len(cross(a, b)) <= tol.parallel_sine * len(a) * len(b); };
  const bool refused = p.refused != refusal::none;
  if (refused != degenerate(t, tol)) return refused ? "refused a triple with a plane" : "accepted a degenerate triple";
  if (refused) return p.refused == refusal::off_face ? "a point on its face refused" : "";
  if (!test::same_polygon(m, test::polygon_of(p), test::exact_section(m, p.alpha), 1.0)) return "not the exact section";
  // The plane through the chosen points.
  for (const face_point& c : t) {
    if (std::abs(dot(p.alpha.normal, c.at) - p.alpha.offset) > 1e-6) return "plane misses a chosen point";
  }

  std::vector<bool> known(p.points.size(), false), constructed(p.points.size(), false), line_known(p.lines.size(), false);
  for (std::size_t i = 0; i < m.vertices.size(); ++i) known[i] = true;
  for (const int g : p.given) known[static_cast<std::size_t>(g)] = constructed[static_cast<std::size_t>(g)] = true;
  for (std::size_t l = 0; l < p.lines.size(); ++l) line_known[l] = p.lines[l].role == line_role::edge;
  auto pt = [&](int id) -> const point_def& { return p.points[static_cast<std::size_t>(id)]; };
  auto ln = [&](int id) -> const line_def& { return p.lines[static_cast<std::size_t>(id)]; };
  bool hatched = false;
  int beyond_due = -1;  // a point just found outside the window, whose step must follow
  for (std::size_t k = 0; k < p.steps.size(); ++k) {
    const step& s = p.steps[k];
    const std::string at = "step " + std::to_string(k) + ": ";
    if (beyond_due >= 0 && (s.kind != step_kind::beyond || s.points != std::vector<int>{beyond_due})) {
      return at + "a point found outside the window is not said to be beyond it";
    }
    beyond_due = s.point >= 0 && !m.window.contains(pt(s.point).px) ? s.point : -1;
    for (const int id : s.points) {
      if (!known[static_cast<std::size_t>(id)]) return at + "uses a point not yet known";
    }
    for (const int id : s.lines) {
      if (!line_known[static_cast<std::size_t>(id)]) return at + "uses a line not yet known";
    }
    if (s.page >= static_cast<int>(p.pages.size())) return at + "no such page";
    if (s.line >= 0) {
      if (line_known[static_cast<std::size_t>(s.line)]) return at + "draws a known line again";
      const line_def& l = ln(s.line);
      const bool through_two = s.points.size() == 2 && s.lines.empty();
      const bool parallel_one = s.points.size() == 1 && s.lines.size() == 1;
      if (s.kind == step_kind::plumb) {
        if (s.point < 0 || std::abs(pt(s.point).at.y) > kOn || !parallel_dirs(l.dir, {0, 1, 0}) ||
            to_line(pt(s.points[0]).at, l) > kOn || to_line(pt(s.point).at, l) > kOn) {
          return at + "not a plumb line";
        }
      } else if (through_two && (s.kind == step_kind::join || s.kind == step_kind::trace)) {
        if (len(pt(s.points[0]).at - pt(s.points[1]).at) < kOn || to_line(pt(s.points[0]).at, l) > kOn ||
            to_line(pt(s.points[1]).at, l) > kOn) {
          return at + "a line not through its two points";
        }
      } else if (parallel_one && (s.kind == step_kind::parallel || s.kind == step_kind::trace)) {
        if (to_line(pt(s.points[0]).at, l) > kOn || !parallel_dirs(l.dir, ln(s.lines[0]).dir)) {
          return at + "not the parallel through its point";
        }
      } else {
        return at + "a line from neither two points nor a point and a line";
      }
      line_known[static_cast<std::size_t>(s.line)] = true;
    }
    if (s.line >= 0 && ln(s.line).role == line_role::section) {
      const line_def& l = ln(s.line);
      const face& f = m.faces[static_cast<std::size_t>(l.face)];
      const vec3 f0 = m.vertices[static_cast<std::size_t>(f.vertices[0])].at;
      const vec3 fn = cross(m.vertices[static_cast<std::size_t>(f.vertices[1])].at - f0,
                            m.vertices[static_cast<std::size_t>(f.vertices[2])].at - f0);
      if (std::abs(dot(p.alpha.normal, l.through) - p.alpha.offset) > kOn ||
          std::abs(dot(p.alpha.normal, l.dir)) > kOn * len(l.dir) || std::abs(dot(fn, l.through - f0)) > kOn * len(fn) ||
          std::abs(dot(fn, l.dir)) > kOn * len(fn) * len(l.dir)) {
        return at + "a section line not in the plane and its face";
      }
    }
    if (s.kind == step_kind::trace) {
      const line_def& l = ln(s.line);
      if (std::abs(l.through.y) > kOn || std::abs(l.dir.y) > kOn) return at + "the trace is not in the base plane";
      if (std::abs(dot(p.alpha.normal, l.through) - p.alpha.offset) > kOn ||
          std::abs(dot(p.alpha.normal, l.dir)) > kOn * len(l.dir)) {
        return at + "the trace is not in the plane";
      }
    }
    if (s.kind == step_kind::meet) {
      if (s.lines.size() != 2 || s.point < 0) return at + "a meet without two lines and a point";
      const point_def& q = pt(s.point);
      // Lines cross when they pass within the policy's `meet` of each other, and a point met
      // again (a figure vertex) is within its `on` of the crossing.
      const double found_on = tol.on + tol.meet;
      for (const int l : s.lines) {
        if (to_line(q.at, ln(l)) > found_on) return at + "the point is not on the lines it is found from";
      }
      if (constructed[static_cast<std::size_t>(s.point)]) return at + "a point found twice";
      const element e = q.on;
      switch (e.kind) {
        case on_kind::edge:
        case on_kind::edge_line: {
          const line_def& d = ln(e.index);
          if (d.role != line_role::edge || to_line(q.at, d) > found_on) return at + "not on its edge line";
          const double u = dot(q.at - d.through, d.dir) / dot(d.dir, d.dir);
          if (e.kind == on_kind::edge && (u < -1e-6 || u > 1 + 1e-6)) return at + "not on its edge";
          if (std::abs(dot(p.alpha.normal, q.at) - p.alpha.offset) > found_on) return at + "an edge point not in the plane";
          break;
        }
        case on_kind::base_plane:
          if (std::abs(q.at.y) > 1e-6) return at + "not on the base plane";
          break;
        case on_kind::trace:
          if (ln(e.index).role != line_role::trace || to_line(q.at, ln(e.index)) > found_on) return at + "not on the trace";
          break;
        case on_kind::line:
          if (to_line(q.at, ln(e.index)) > found_on) return at + "not on its line";
          break;
        default:
          return at + "a found point on no element";
      }
      known[static_cast<std::size_t>(s.point)] = constructed[static_cast<std::size_t>(s.point)] = true;
    }
    if (s.kind == step_kind::plumb) known[static_cast<std::size_t>(s.point)] = constructed[static_cast<std::size_t>(s.point)] = true;
    if (s.kind == step_kind::hatch) {
      if (s.points != p.polygon) return at + "the hatch is not the polygon";
      hatched = true;
    }
    if (s.kind == step_kind::note && (!s.points.empty() || !s.lines.empty() || s.point >= 0 || s.line >= 0 || s.page < 0)) {
      return at + "a note that is more than its page";
    }
    if (s.kind == step_kind::beyond) {
      if (s.points.size() != 1 || s.point >= 0 || s.line >= 0) return at + "a point beyond that is not one known point";
      if (m.window.contains(pt(s.points[0]).px)) return at + "a point said to be beyond the window that is inside it";
    }
  }
  if (!hatched || p.steps.back().kind != step_kind::hatch) return "no hatch at the end";
  std::set<std::string> names;
  for (const int id : p.polygon) {
    const bool figure_vertex = static_cast<std::size_t>(id) < m.vertices.size();
    if (!constructed[static_cast<std::size_t>(id)] && !(p.how == method::face && figure_vertex)) {
      return "a polygon vertex not constructed";
    }
    if (pt(id).name.empty() || !names.insert(pt(id).name).second) return "a polygon vertex unnamed or named twice";
  }
  // Every page is shown once, before a step, in order.
  int shown = 0;
  for (const step& s : p.steps) {
    if (s.page < 0) continue;
    if (s.page != shown) return "page " + std::to_string(s.page) + " shown where page " + std::to_string(shown) + " is due";
    ++shown;
  }
  if (shown != static_cast<int>(p.pages.size())) return "a page no step shows";
  for (const page& g : p.pages) {
    if (g.names.size() != text_of(g.id).slots.size()) return "a page with the wrong number of names";
    for (std::size_t i = 0; i < g.names.size(); ++i) {
      if (!names_of(text_of(g.id).slots[i], g.names[i])) {
        return "template " + std::to_string(static_cast<int>(g.id)) + ": \"" + g.names[i] + "\" is not a value of its slot";
      }
    }
  }
  return "";
}

// Whether a step finds a point outside the drawing window.
bool off_window(const model& m, const plan& p) {
  return std::any_of(p.steps.begin(), p.steps.end(), [&](const step& s) {
    return s.point >= 0 && !m.window.contains(p.points[static_cast<std::size_t>(s.point)].px);
  });
}

void run(const model& m, const char* figure, unsigned seed) {
  constexpr int kTriples = 10000;
  generator gen(m, seed);
  std::map<method, int> methods, off;
  int refused = 0, faults = 0, planned = 0;
  for (int i = 0; i < kTriples; ++i) {
    const std::array<face_point, 3> t = gen.triple(i % generator::kKinds);
    const plan p = test::plan_of(m, t);
    const std::string f = fault(m, t, p);
    if (!f.empty() && ++faults <= 5) ADD_FAILURE() << figure << " triple " << i << ": " << f << "\n  " << describe(t);
    if (p.refused == refusal::none) {
      ++planned;
      ++methods[p.how];
      if (off_window(m, p)) ++off[p.how];
    } else {
      ++refused;
    }
  }
  EXPECT_EQ(faults, 0);
  // The mix reaches every method and refusals.
  for (const method h : {method::trace, method::parallel, method::face, method::internal}) {
    EXPECT_GT(methods[h], 0) << figure << " method " << static_cast<int>(h);
  }
  EXPECT_GT(refused, 0) << figure;
  // The figures of the note: how the planner chose, and how often a point falls outside the
  // window after it has tried the trace method and internal projection.
  std::printf("[ figures  ] %s: %d triples, %d refused; trace %d, parallel %d, face %d, internal %d; "
              "a point off the window in %d (%.2f %% of the planned: by trace %d, internal %d)\n",
              figure, kTriples, refused, methods[method::trace], methods[method::parallel], methods[method::face],
              methods[method::internal], off[method::trace] + off[method::internal],
              100.0 * (off[method::trace] + off[method::internal]) / planned, off[method::trace], off[method::internal]);
}

TEST(PlannerProperty, CubeRandomTriples) { run(test::cube_model(), "cube", 1); }
TEST(PlannerProperty, TetrahedronRandomTriples) { run(test::tetra_model(), "tetrahedron", 2); }

}  // namespace
}  // namespace construct
