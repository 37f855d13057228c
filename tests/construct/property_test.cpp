// The planner over many seeded random triples of face points per figure, degenerate ones
// mixed in on purpose (on edges, at vertices, at equal heights, on the base, collinear,
// equal, all in one face, a plane nearly parallel to the base): refused exactly when the
// points give no plane; otherwise the polygon is the exact section, every step draws from
// known points and lines only, every point a step yields lies where the step says, and
// every vertex of the polygon is constructed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/construct/figures.h"
#include "tests/construct/triples.h"

namespace construct {
namespace {

vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 cross(const vec3& a, const vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double len(const vec3& a) { return std::sqrt(dot(a, a)); }

double to_line(const vec3& p, const line_def& l) { return len(cross(p - l.through, l.dir)) / len(l.dir); }

// What the steps find lies on what they say to this (in model units): the crossings are
// computed, not snapped, so far closer than the policy's `on`.
constexpr double kOn = 1e-6;

// Points nearer than the policy's `same` give no plane.
bool degenerate(const std::array<face_point, 3>& t, const tolerance& tol) {
  const vec3 a = t[0].at, b = t[1].at, c = t[2].at;
  if (std::min({len(b - a), len(c - b), len(c - a)}) < tol.same) return true;
  return len(cross(b - a, c - a)) / std::max({len(b - a), len(c - b), len(c - a)}) < tol.same;
}

std::string describe(const std::array<face_point, 3>& t) {
  std::ostringstream os;
  os.precision(17);
  for (const face_point& p : t) os << "{{" << p.at.x << ", " << p.at.y << ", " << p.at.z << "}, " << p.face << "} ";
  return os.str();
}

// Whether text is `min`..`max` point names one after the other.
bool names_in_a_row(const std::string& text, int min, int max) {
  static const std::vector<std::string> names = slot_values(slot::point);
  if (text.empty()) return min <= 0;
  if (max == 0) return false;
  for (const std::string& n : names) {
    if (text.compare(0, n.size(), n) == 0 && names_in_a_row(text.substr(n.size()), min - 1, max - 1)) return true;
  }
  return false;
}

// The parts of a list "X", "X и Y", "X, Y и Z".
std::vector<std::string> list_parts(std::string text) {
  std::vector<std::string> out;
  for (const std::string sep : {", ", " и "}) {
    for (std::size_t at; (at = text.find(sep)) != std::string::npos;) text.replace(at, sep.size(), "|");
  }
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '|');) out.push_back(part);
  return out;
}

// Whether a page's value is one its slot can take (the layout test measures those).
bool slot_holds(slot s, const std::string& v) {
  switch (s) {
    case slot::point: return names_in_a_row(v, 1, 1);
    case slot::line: return names_in_a_row(v, 2, 2);
    case slot::chain: return names_in_a_row(v, 3, 6);
    case slot::points:
    case slot::lines: {
      const std::vector<std::string> parts = list_parts(v);
      const int n = s == slot::points ? 1 : 2;
      return parts.size() <= 3 && std::all_of(parts.begin(), parts.end(), [&](const std::string& x) {
               return names_in_a_row(x, n, n);
             });
    }
    default: {
      static const std::vector<std::string> faces = slot_values(slot::face), kinds = slot_values(slot::polygon);
      const std::vector<std::string>& values = s == slot::face ? faces : kinds;
      return std::find(values.begin(), values.end(), v) != values.end();
    }
  }
}

// The checks of one plan; returns the first fault, or an empty string.
std::string fault(const model& m, const std::array<face_point, 3>& t, const plan& p) {
  const tolerance tol = tolerance_for(m);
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
  for (std::size_t k = 0; k < p.steps.size(); ++k) {
    const step& s = p.steps[k];
    const std::string at = "step " + std::to_string(k) + ": ";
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
      for (const int l : s.lines) {
        if (to_line(q.at, ln(l)) > 1e-5) return at + "the point is not on the lines it is found from";
      }
      if (constructed[static_cast<std::size_t>(s.point)]) return at + "a point found twice";
      const element e = q.on;
      switch (e.kind) {
        case on_kind::edge:
        case on_kind::edge_line: {
          const line_def& d = ln(e.index);
          if (d.role != line_role::edge || to_line(q.at, d) > 1e-5) return at + "not on its edge line";
          const double u = dot(q.at - d.through, d.dir) / dot(d.dir, d.dir);
          if (e.kind == on_kind::edge && (u < -1e-6 || u > 1 + 1e-6)) return at + "not on its edge";
          if (std::abs(dot(p.alpha.normal, q.at) - p.alpha.offset) > 1e-5) return at + "an edge point not in the plane";
          break;
        }
        case on_kind::base_plane:
          if (std::abs(q.at.y) > 1e-6) return at + "not on the base plane";
          break;
        case on_kind::trace:
          if (ln(e.index).role != line_role::trace || to_line(q.at, ln(e.index)) > 1e-5) return at + "not on the trace";
          break;
        case on_kind::line:
          if (to_line(q.at, ln(e.index)) > 1e-5) return at + "not on its line";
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
      if (!slot_holds(text_of(g.id).slots[i], g.names[i])) {
        return "template " + std::to_string(static_cast<int>(g.id)) + ": \"" + g.names[i] + "\" is not a value of its slot";
      }
    }
  }
  return "";
}

void run(const model& m, const char* figure, unsigned seed) {
  constexpr int kTriples = 10000;
  test::triples gen(m, seed);
  std::map<method, int> methods;
  int refused = 0, faults = 0;
  for (int i = 0; i < kTriples; ++i) {
    const std::array<face_point, 3> t = gen.triple(i % test::triples::kKinds);
    const plan p = test::plan_of(m, t);
    const std::string f = fault(m, t, p);
    if (!f.empty() && ++faults <= 5) ADD_FAILURE() << figure << " triple " << i << ": " << f << "\n  " << describe(t);
    if (p.refused == refusal::none) {
      ++methods[p.how];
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
}

TEST(PlannerProperty, CubeRandomTriples) { run(test::cube_model(), "cube", 1); }
TEST(PlannerProperty, TetrahedronRandomTriples) { run(test::tetra_model(), "tetrahedron", 2); }

}  // namespace
}  // namespace construct
