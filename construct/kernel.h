// The planner's kernel: one attempt at a construction, the plan as it grows and what is
// known so far, and the ruler steps every method takes alike (join two known points, the
// parallel through one, the crossing of two lines, a face's section line, the plumb lines,
// the hatch). The methods (methods.h) build on it, one file each; the planner may throw an
// attempt away and start afresh by another method.
//
// Depends on: plan.h, solid.h, tolerance.h, narration.h, bands.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "construct/plan.h"
#include "construct/solid.h"
#include "construct/tolerance.h"

namespace construct {

// "X", "X и Y", "X, Y и Z": names as the pages list them.
std::string list_of(const std::vector<std::string>& names);

// The name a new point gets: a fixed one, or the next of a lettered series.
struct namer {
  std::string fixed;
  const char* letter = nullptr;
  int* counter = nullptr;
  std::string take() const { return counter ? letter + std::to_string(++*counter) : fixed; }
};

class construction {
 public:
  // strict: every point the steps find must fall inside the drawing window.
  construction(const model& m, const std::vector<edge>& edges, const plan& start, const tolerance& tol,
               bool strict);

  const model& m;
  const std::vector<edge>& edges;
  const tolerance tol;
  const bool strict;
  plan out;
  std::vector<cut_vertex> cut;    // the exact section, in order around
  std::vector<int> cut_point;     // the plan's point for each cut vertex once found, else -1
  std::array<int, 3> abc{};       // the plan's points A, B, C
  std::array<int, 3> proj{-1, -1, -1};  // their base projections, once the plumb lines are down
  int trace_line = -1;            // the trace, once drawn
  int pair_points = 0;            // trace points found from pairs so far (P, then X)
  int k_index = 0, t_index = 0, q_index = 0, r_index = 0;  // the lettered series K, T, Q, R so far

  const vec3& point_at(int id) const { return out.points[static_cast<std::size_t>(id)].at; }
  const line_def& line_at(int id) const { return out.lines[static_cast<std::size_t>(id)]; }
  const std::string& name_of(int id) const { return out.points[static_cast<std::size_t>(id)].name; }
  // A line named by two of its points, as the pages name it.
  std::string pair_name(int a, int b) const { return name_of(a) + name_of(b); }
  const std::string& face_name(int f) const { return m.faces[static_cast<std::size_t>(f)].name; }
  // Whether p falls inside the drawing window.
  bool seen(const vec3& p) const { return m.window.contains(m.to_pixel(p)); }

  // A page for the next step; returns its index (its names may follow once found), or -1
  // when a page waits for that step already: the first one opened tells it.
  int open_page(page_template id, std::vector<std::string> names = {});
  void name_page(int pg, std::vector<std::string> names);
  // A page no step came to show is dropped (else a later step would show it, with names
  // that are not its own).
  void drop_if_unused(int pg);

  int add_point(const std::string& name, const vec3& at, element on);
  int add_line(const std::string& name, const vec3& through, const vec3& dir, line_role role, int face = -1);
  // The step, shown by the page waiting for it.
  void emit(step s);
  void name_if_unnamed(int id, const std::string& name);

  // The line through two known points (a known line on them is used again).
  int join(int a, int b, line_role role, int face = -1);
  // The line through known point p parallel to line l (a known one is used again).
  int parallel_to(int p, int l, line_role role, int face = -1);
  // What a point on line l lies on: the edge, or the edge's line beyond it.
  element on_line(int l, const vec3& p) const;
  std::optional<vec3> crossing(int l1, int l2) const;
  // The point where two known lines cross; a point already there is found again only if no
  // step has yielded it yet. Returns -1 when the lines do not cross.
  int meet(int l1, int l2, const namer& name, element on);
  // A section point on line l (a line of the plane): where it meets edge e, or else the edge
  // of face f (any face when f < 0) that holds cut vertex k.
  int section_point(std::size_t k, int l, int f, int e = -1);

  bool cut_on_face(std::size_t k, int f) const;
  // Whether the plane crosses face f (two section vertices on it).
  bool crossed(int f) const;
  // The known points of the plane in face f: chosen points on it, section points found.
  std::vector<int> known_in(int f) const;
  // The section line l in face f: the face's remaining section points on it; returns their
  // names. The face is done.
  std::vector<std::string> finish_face(int f, int l);
  // The base edge of a lateral face, or -1 for a face parallel to the base.
  int base_edge(int f) const;
  // Whether the face is parallel to the base.
  bool horizontal(int f) const;
  // In face f, the line through its known point q parallel to edge e, with its page.
  void parallel_to_edge(int f, int q, int e);

  // The plumb lines of the chosen points above the base, narrated by the page `id`; a base
  // point is its own projection.
  void plumbs(page_template id);

  // What a method does in an open face that holds one known point of the plane: draws the
  // face's section line (true) or cannot (false); far: it may use a point outside the window.
  using face_step = bool (*)(construction&, int face, bool far);
  // Face by face until every face the plane crosses has its line: faces with two known
  // points joined, then one_point (none: skipped), and when stuck one section point by
  // internal projection; false if stuck even so.
  bool faces(face_step one_point);

  // The trace's name for a page's trace slot: " PX", or nothing for an unnamed trace.
  std::string trace_slot() const;

  // The section polygon named and hatched (outlined when thin), a page and an arrow for
  // every point found outside the window, and every line's stretch worth drawing.
  void hatch();

 private:
  bool all_cut_known() const;
  // An existing line through p along dir, if there is one.
  std::optional<int> line_through(const vec3& p, const vec3& dir) const;
  // An existing point at p, the chosen points first.
  std::optional<int> point_there(const vec3& p) const;
  // The two known points of face f farthest apart joined: a side of the section.
  void join_in(int f);
  // After each step that finds a point outside the window, a step of its own that says so.
  void mark_beyond();
  // The stretch of every line worth drawing: all points used or found on it.
  void extents();

  std::vector<bool> yielded_;  // points known from the start or yielded by a step
  std::vector<int> crossed_;   // the faces the plane crosses
  std::vector<bool> done_;     // faces whose section line is drawn
  int pending_page_ = -1;      // the page waiting for the next step
};

}  // namespace construct
