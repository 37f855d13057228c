// The named cases of a section, one row each: the method the planner chooses, the
// polygon's size, the special flags, the narration's opening page, and what the case is
// about (a base point on the trace, a trace parallel to a level line, a vertex or an edge
// in the section, the face itself). Then the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/construct/figures.h"

namespace construct {
namespace {

// A point of a face as a mix of the model's vertices (weights summing to 1).
struct mix {
  int face;
  std::vector<std::pair<int, double>> parts;
};

face_point make(const model& m, const mix& x) {
  vec3 p;
  for (const auto& [v, w] : x.parts) {
    const vec3& q = m.vertices[static_cast<std::size_t>(v)].at;
    p = {p.x + w * q.x, p.y + w * q.y, p.z + w * q.z};
  }
  return {p, x.face};
}

// Cube vertices: upper 0 front left, 1 front right, 2 back right, 3 back left; lower 4..7.
// Tetrahedron vertices: 0 S, 1 right back, 2 front, 3 left back (4 is O).
enum class figure { cube, tetra };

// What the case is about, checked on the plan.
enum class about {
  nothing,
  base_point_on_trace,     // the trace passes through the chosen point on the base
  trace_parallel_to_level, // the trace is parallel to the line of the two level points
  vertex_in_section,       // a figure vertex is a vertex of the section
  edge_in_section,         // both ends of one edge are vertices of the section
  on_screen,               // every point the steps find is in the drawing window
};

struct Case {
  const char* name;
  figure fig;
  std::array<mix, 3> points;
  method how;
  std::size_t vertices;
  bool parallel_to_base;
  int face_digit;  // the face that is the section, or 0
  page_template opening;
  std::vector<std::string> opening_names;
  about what;
  bool thin = false;  // seen nearly edge-on: outlined, not hatched
};

const std::vector<Case>& cases() {
  using enum figure;
  using enum method;
  using page_template::plumb, page_template::parallel_base, page_template::face_section,
      page_template::internal_method;
  static const std::vector<Case> all = {
      {"cube: a point on the base",
       cube,
       {{{3, {{0, 0.5}, {1, 0.2}, {3, 0.3}}}, {1, {{0, 0.3}, {4, 0.3}, {5, 0.4}}}, {5, {{4, 0.2}, {5, 0.3}, {6, 0.5}}}}},
       trace, 5, false, 0, plumb, {"AA1 и BB1", "A1 и B1"}, about::base_point_on_trace},
      {"cube: two points at one height",
       cube,
       {{{1, {{0, 0.6}, {4, 0.2}, {1, 0.2}}}, {4, {{1, 0.4}, {2, 0.4}, {5, 0.1}, {6, 0.1}}}, {2, {{4, 0.5}, {7, 0.3}, {3, 0.2}}}}},
       trace, 6, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::trace_parallel_to_level},
      {"cube: all three at one height",
       cube,
       {{{1, {{0, 0.3}, {1, 0.2}, {4, 0.3}, {5, 0.2}}}, {4, {{1, 0.25}, {2, 0.25}, {5, 0.25}, {6, 0.25}}}, {2, {{4, 0.1}, {7, 0.4}, {0, 0.4}, {3, 0.1}}}}},
       parallel, 4, true, 0, parallel_base, {}, about::on_screen},
      {"cube: through a vertex",
       cube,
       {{{3, {{1, 1}}}, {2, {{0, 0.2}, {3, 0.3}, {7, 0.5}}}, {6, {{7, 0.6}, {6, 0.3}, {2, 0.1}}}}},
       trace, 5, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::vertex_in_section},
      {"cube: along an edge (the diagonal plane)",
       cube,
       {{{3, {{0, 0.7}, {1, 0.3}}}, {1, {{0, 0.2}, {1, 0.8}}}, {5, {{6, 0.5}, {7, 0.5}}}}},
       trace, 4, false, 0, plumb, {"AA1 и BB1", "A1 и B1"}, about::edge_in_section},
      {"cube: the plane of a face",
       cube,
       {{{4, {{1, 0.5}, {5, 0.5}}}, {4, {{2, 0.3}, {6, 0.2}, {5, 0.5}}}, {4, {{1, 0.1}, {2, 0.8}, {6, 0.1}}}}},
       face, 4, false, 4, face_section, {"правой"}, about::nothing},
      {"cube: the top face is parallel to the base too",
       cube,
       {{{3, {{0, 0.5}, {1, 0.5}}}, {3, {{2, 0.6}, {3, 0.4}}}, {3, {{1, 0.3}, {2, 0.3}, {3, 0.4}}}}},
       face, 4, true, 3, face_section, {"верхней"}, about::nothing},
      {"cube: a triangle at a corner, seen nearly edge-on",
       cube,
       {{{1, {{4, 0.7}, {0, 0.3}}}, {1, {{4, 0.6}, {5, 0.4}}}, {2, {{4, 0.5}, {7, 0.5}}}}},
       trace, 3, false, 0, plumb, {"AA1", "A1"}, about::on_screen, true},
      {"cube: a quadrilateral",
       cube,
       {{{1, {{0, 0.3}, {1, 0.3}, {4, 0.2}, {5, 0.2}}}, {6, {{3, 0.2}, {2, 0.2}, {7, 0.3}, {6, 0.3}}}, {2, {{0, 0.25}, {3, 0.25}, {4, 0.25}, {7, 0.25}}}}},
       trace, 4, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::on_screen},
      {"cube: a pentagon",
       cube,
       {{{3, {{0, 0.1}, {1, 0.8}, {2, 0.1}}}, {1, {{4, 0.5}, {0, 0.5}}}, {2, {{7, 0.9}, {3, 0.1}}}}},
       trace, 5, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::nothing},
      {"cube: a hexagon",
       cube,
       {{{1, {{4, 0.4}, {5, 0.4}, {0, 0.2}}}, {4, {{5, 0.1}, {6, 0.5}, {2, 0.4}}}, {3, {{3, 0.6}, {0, 0.3}, {2, 0.1}}}}},
       trace, 6, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::nothing},
      {"cube: nearly level, by internal projection",
       cube,
       {{{1, {{0, 0.52}, {1, 0.0}, {4, 0.48}}}, {4, {{1, 0.25}, {2, 0.25}, {5, 0.25}, {6, 0.25}}}, {2, {{3, 0.51}, {7, 0.49}}}}},
       internal, 4, false, 0, internal_method, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::on_screen},
      {"tetrahedron: a triangle",
       tetra,
       {{{1, {{0, 0.5}, {3, 0.3}, {2, 0.2}}}, {3, {{0, 0.2}, {1, 0.4}, {3, 0.4}}}, {4, {{1, 0.1}, {2, 0.5}, {3, 0.4}}}}},
       trace, 3, false, 0, plumb, {"AA1 и BB1", "A1 и B1"}, about::base_point_on_trace},
      {"tetrahedron: a quadrilateral",
       tetra,
       {{{3, {{0, 0.45}, {1, 0.3}, {3, 0.25}}}, {1, {{0, 0.3}, {3, 0.3}, {2, 0.4}}}, {2, {{0, 0.2}, {2, 0.3}, {1, 0.5}}}}},
       trace, 4, false, 0, plumb, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::nothing},
      {"tetrahedron: through the apex",
       tetra,
       {{{1, {{0, 1}}}, {4, {{1, 0.3}, {2, 0.3}, {3, 0.4}}}, {2, {{2, 0.5}, {1, 0.5}}}}},
       trace, 3, false, 0, plumb, {"AO", "O"}, about::vertex_in_section},
      {"tetrahedron: all three at one height",
       tetra,
       {{{1, {{0, 0.4}, {3, 0.3}, {2, 0.3}}}, {2, {{0, 0.4}, {2, 0.5}, {1, 0.1}}}, {3, {{0, 0.4}, {1, 0.2}, {3, 0.4}}}}},
       parallel, 3, true, 0, parallel_base, {}, about::on_screen},
      {"tetrahedron: the base itself",
       tetra,
       {{{4, {{1, 0.5}, {2, 0.5}}}, {4, {{2, 0.2}, {3, 0.8}}}, {4, {{1, 0.3}, {2, 0.3}, {3, 0.4}}}}},
       face, 3, false, 4, face_section, {"нижней"}, about::nothing},
      {"tetrahedron: nearly level, by internal projection",
       tetra,
       {{{1, {{0, 0.40}, {3, 0.3}, {2, 0.3}}}, {2, {{0, 0.41}, {2, 0.5}, {1, 0.09}}}, {3, {{0, 0.42}, {1, 0.2}, {3, 0.38}}}}},
       internal, 3, false, 0, internal_method, {"AA1, BB1 и CC1", "A1, B1 и C1"}, about::on_screen},
  };
  return all;
}

vec3 minus(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Parallel as the policy has it.
bool parallel_dirs(const model& m, const vec3& a, const vec3& b) {
  const vec3 c = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z) <= tolerance_for(m).parallel_sine *
                                                            std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z) *
                                                            std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
}

const line_def* trace_of(const plan& p) {
  for (const line_def& l : p.lines) {
    if (l.role == line_role::trace) return &l;
  }
  return nullptr;
}

TEST(PlannerCases, EachNamedCase) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const model m = c.fig == figure::cube ? test::cube_model() : test::tetra_model();
    std::array<face_point, 3> chosen;
    for (std::size_t i = 0; i < 3; ++i) chosen[i] = make(m, c.points[i]);
    const plan p = test::plan_of(m, chosen);
    ASSERT_EQ(p.refused, refusal::none);
    EXPECT_EQ(p.how, c.how);
    EXPECT_EQ(p.polygon.size(), c.vertices);
    EXPECT_TRUE(test::same_polygon(m, test::polygon_of(p), test::exact_section(m, p.alpha), 1.0));
    EXPECT_EQ(p.parallel_to_base, c.parallel_to_base);
    EXPECT_EQ(p.face >= 0 ? m.faces[static_cast<std::size_t>(p.face)].digit : 0, c.face_digit);
    ASSERT_FALSE(p.pages.empty());
    EXPECT_EQ(p.pages.front().id, c.opening);
    EXPECT_EQ(p.pages.front().names, c.opening_names);
    // The hatch is narrated last; for a face, the face's page tells it.
    EXPECT_EQ(p.pages.back().id, c.how == method::face ? page_template::face_section
                                 : c.thin              ? page_template::hatch_thin
                                                       : page_template::hatch);
    EXPECT_EQ(p.thin, c.thin);
    EXPECT_EQ(trace_of(p) != nullptr, c.how == method::trace);

    const auto in_polygon = [&](int id) { return std::find(p.polygon.begin(), p.polygon.end(), id) != p.polygon.end(); };
    const line_def* t = trace_of(p);
    switch (c.what) {
      case about::nothing:
        break;
      case about::base_point_on_trace: {
        ASSERT_NE(t, nullptr);
        const int on_base = *std::find_if(p.given.begin(), p.given.end(), [&](int g) { return p.points[static_cast<std::size_t>(g)].at.y == 0; });
        const auto& s = *std::find_if(p.steps.begin(), p.steps.end(), [](const step& x) { return x.kind == step_kind::trace; });
        EXPECT_NE(std::find(s.points.begin(), s.points.end(), on_base), s.points.end()) << "the trace is drawn from the base point";
        break;
      }
      case about::trace_parallel_to_level: {
        ASSERT_NE(t, nullptr);
        const vec3 b = p.points[static_cast<std::size_t>(p.given[0])].at, d = p.points[static_cast<std::size_t>(p.given[1])].at;
        EXPECT_TRUE(parallel_dirs(m, t->dir, minus(d, b)));
        break;
      }
      case about::vertex_in_section: {
        const bool any = std::any_of(p.polygon.begin(), p.polygon.end(), [&](int id) {
          const vec3 q = p.points[static_cast<std::size_t>(id)].at;
          return std::any_of(m.vertices.begin(), m.vertices.end(), [&](const known_point& v) {
            return std::hypot(v.at.x - q.x, v.at.y - q.y, v.at.z - q.z) < 1e-6;
          });
        });
        EXPECT_TRUE(any);
        break;
      }
      case about::edge_in_section: {
        bool found = false;
        for (const line_def& l : p.lines) {
          if (l.role == line_role::edge && in_polygon(l.a) && in_polygon(l.b)) found = true;
        }
        EXPECT_TRUE(found);
        break;
      }
      case about::on_screen:
        for (const step& s : p.steps) {
          if (s.point < 0) continue;
          EXPECT_TRUE(m.window.contains(p.points[static_cast<std::size_t>(s.point)].px))
              << p.points[static_cast<std::size_t>(s.point)].name;
        }
        break;
    }
  }
}

TEST(PlannerCases, NamesInTheNarration) {
  const model m = test::cube_model();
  // Cube task 0: A on the top face, B on the front, C on the bottom.
  const double r2 = std::sqrt(2.0);
  const plan p = test::plan_of(m, {{{{10, 100, 20 * r2}, 3}, {{10, 33, 0}, 1}, {{80, 0, 10 * r2}, 5}}});
  std::vector<std::vector<std::string>> lines;
  for (const page& g : p.pages) lines.push_back(page_lines(g));
  ASSERT_GE(lines.size(), 3u);
  // C on the base is its own projection and a point of the trace already; the trace drawn
  // through C and P is named by them.
  EXPECT_EQ(lines[0], (std::vector<std::string>{"   Проведем перпендикуляры к плоскости основания:", "AA1 и BB1.",
                                                "   Получим проекции точек на основание: A1 и B1."}));
  EXPECT_EQ(lines[1][0], "   Найдем точку пересечения прямой AB и ее");
  EXPECT_EQ(lines[1][1], "проекции A1B1. Получим т. P - точку следа.");
  EXPECT_EQ(lines[2][0], "   Через точки C и P проведем прямую CP -");
  // The polygon's names on the last page: the section points K1 ... K6, each once.
  EXPECT_EQ(p.pages.back().names[0], "шестиугольник");
  std::string chain = p.pages.back().names[1];
  for (const char* k : {"K1", "K2", "K3", "K4", "K5", "K6"}) {
    const auto at = chain.find(k);
    ASSERT_NE(at, std::string::npos) << k;
    chain.erase(at, 2);
  }
  EXPECT_EQ(chain, "");
}

TEST(PlannerCases, Refusals) {
  const model cube = test::cube_model();
  struct Refused {
    const char* name;
    std::array<face_point, 3> chosen;
    refusal why;
    int point;
  };
  const double same = tolerance_for(cube).same;
  const std::vector<Refused> rows = {
      {"two points equal", {{{{50, 50, 0}, 1}, {{50, 50, 0}, 1}, {{0, 30, 20}, 2}}}, refusal::equal_points, -1},
      {"two points nearer than the same", {{{{50, 50, 0}, 1}, {{50 + 0.6 * same, 50, 0}, 1}, {{0, 30, 20}, 2}}},
       refusal::equal_points, -1},
      {"three on a line in a face", {{{{10, 10, 0}, 1}, {{50, 50, 0}, 1}, {{90, 90, 0}, 1}}}, refusal::collinear, -1},
      {"three on an edge", {{{{0, 10, 0}, 1}, {{0, 50, 0}, 2}, {{0, 90, 0}, 1}}}, refusal::collinear, -1},
      {"a point off its face", {{{{50, 50, 0}, 1}, {{50, 50, 10}, 1}, {{0, 30, 20}, 2}}}, refusal::off_face, 1},
      {"a point outside its face's outline", {{{{50, 50, 0}, 1}, {{0, 30, 20}, 2}, {{120, 50, 0}, 1}}}, refusal::off_face, 2},
      {"a digit that names no face", {{{{50, 50, 0}, 7}, {{0, 30, 20}, 2}, {{100, 50, 20}, 4}}}, refusal::off_face, 0},
      {"a point that is not a number", {{{{50, 50, 0}, 1}, {{0, NAN, 20}, 2}, {{100, 50, 20}, 4}}}, refusal::off_face, 1},
  };
  for (const Refused& r : rows) {
    SCOPED_TRACE(r.name);
    const plan p = test::plan_of(cube, r.chosen);
    EXPECT_EQ(p.refused, r.why);
    EXPECT_EQ(p.refused_point, r.point);
    EXPECT_TRUE(p.steps.empty());
    EXPECT_TRUE(p.polygon.empty());
  }
  // A tetrahedron a thousandth of a unit high: the three points give a plane, but no ruler
  // construction of its section works; the planner says so instead of failing.
  const double r2 = std::sqrt(2.0);
  const model flat = tetrahedron({90, 1e-3, -14 * r2}, {{{180, 0, 0}, {90, 0, -55 * r2}, {0, 0, 0}}},
                                 {{255, 225}, {1, 0}, {0, -1}, {1 / r2, -1 / r2}}, {0, 0, 626, 340});
  const plan unbuilt = test::plan_of(flat, {{{{97.247794239773668, 0, -32.481727092257074}, 4},
                                             {{44.766534941039069, 0.00019263940472448622, -27.519339132988975}, 1},
                                             {{51.305125731227008, 0.00016797595009060054, -34.600316513067305}, 1}}});
  EXPECT_EQ(unbuilt.refused, refusal::unbuilt);
  EXPECT_TRUE(unbuilt.steps.empty());
  EXPECT_TRUE(unbuilt.polygon.empty());
  // Nearer its face than the same, a point is taken onto it.
  const plan near = test::plan_of(cube, {{{{50, 50, 0.6 * same}, 1}, {{0, 30, 20}, 2}, {{100, 50, 20}, 4}}});
  EXPECT_EQ(near.refused, refusal::none);
  EXPECT_EQ(near.points[static_cast<std::size_t>(near.given[0])].at.z, 0);
}

}  // namespace
}  // namespace construct
