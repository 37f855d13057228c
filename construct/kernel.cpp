// The planner's kernel; see kernel.h.
//
// Depends on: kernel.h, methods.h (internal projection when the faces get stuck), space.h.
#include "construct/kernel.h"

#include <algorithm>
#include <cmath>

#include "construct/bands.h"
#include "construct/methods.h"
#include "construct/space.h"

namespace construct {

namespace {

// The least width of a convex polygon: over its sides, the farthest corner from the side's
// line (0 for fewer than three corners or all on one line).
double width_of(const std::vector<pixel>& corners) {
  // A rectangle of 10 by 2 pixels gives 2: its long sides see the far corners 2 away, its short
  // sides 10 away, and the least of these is kept. hatch() compares the result with kThinPx.
  double least = INFINITY;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const pixel a = corners[i], b = corners[(i + 1) % corners.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // Two equal corners in a row make a side of no length, which has no line to measure from and
    // would divide by zero below.
    if (len == 0) continue;
    double far = 0;
    for (const pixel& c : corners) far = std::max(far, std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / len);
    least = std::min(least, far);
  }
  return corners.size() < 3 || least == INFINITY ? 0 : least;
}

// Any count but 3, 4 and 5 gets the word for six sides, so the count passed in has to be that of a
// real section, 3 to 6.
const char* polygon_kind(std::size_t n) {
  switch (n) {
    case 3: return "треугольник";
    case 4: return "четырехугольник";
    case 5: return "пятиугольник";
    default: return "шестиугольник";
  }
}

}  // namespace

// One name comes back as it is, two as "A и B", three as "A, B и C"; an empty list gives an empty
// string.
std::string list_of(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " и " : ", ";
    out += names[i];
  }
  return out;
}

construction::construction(const model& figure, const std::vector<edge>& figure_edges, const plan& start,
                           const tolerance& policy, bool strict_window)
    : m(figure), edges(figure_edges), tol(policy), strict(strict_window), out(start) {
  // yielded_ runs parallel to out.points: true means a step need not find the point again. Figure
  // vertices start as false, so the first line crossing that lands on one still becomes a step.
  for (std::size_t i = 0; i < out.points.size(); ++i) yielded_.push_back(i >= m.vertices.size());
  cut = section_of(m, edges, out.alpha, tol.on);
  // cut_point[k] is the point id of cut vertex k, or -1 until it is found. A given point lying on
  // a cut vertex fills it from the start.
  for (const cut_vertex& c : cut) {
    int id = -1;
    for (const int g : out.given) {
      if (distance(point_at(g), c.at) <= tol.on) id = g;
    }
    cut_point.push_back(id);
  }
  // A face carries a side of the section when at least two cut vertices lie on it. One vertex
  // alone means the plane just touches the face at a corner, and faces() has nothing to draw
  // there.
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    int on = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) on += cut_on_face(i, static_cast<int>(f));
    if (on >= 2) crossed_.push_back(static_cast<int>(f));
  }
  done_.assign(m.faces.size(), false);
  for (std::size_t i = 0; i < 3; ++i) abc[i] = out.given[static_cast<std::size_t>(out.abc[i])];
}

// One page waits at a time for its first step. While one is waiting the call adds nothing and
// returns -1, which name_page() and drop_if_unused() accept and ignore, so callers need no check
// of their own.
int construction::open_page(page_template id, std::vector<std::string> names) {
  if (pending_page_ >= 0) return -1;
  out.pages.push_back({id, std::move(names)});
  pending_page_ = static_cast<int>(out.pages.size()) - 1;
  return pending_page_;
}

// Names are often known only after the steps have run, so a page is opened empty before them and
// filled here.
void construction::name_page(int pg, std::vector<std::string> names) {
  if (pg >= 0) out.pages[static_cast<std::size_t>(pg)].names = std::move(names);
}

// The page is still pending when no step was emitted since it was opened. Being pending it is also
// the last in out.pages, so pop_back removes the right one.
void construction::drop_if_unused(int pg) {
  if (pg < 0 || pending_page_ != pg) return;
  out.pages.pop_back();
  pending_page_ = -1;
}

int construction::add_point(const std::string& name, const vec3& at, element on) {
  out.points.push_back({name, at, m.to_pixel(at), on});
  yielded_.push_back(true);
  return static_cast<int>(out.points.size()) - 1;
}

int construction::add_line(const std::string& name, const vec3& through, const vec3& dir, line_role role,
                           int face) {
  out.lines.push_back({name, through, dir, role, face, -1, -1, {}, {}});
  return static_cast<int>(out.lines.size()) - 1;
}

// The first step after open_page() takes the waiting page; the steps after it carry -1 until
// another page is opened.
void construction::emit(step s) {
  s.page = pending_page_;
  pending_page_ = -1;
  out.steps.push_back(std::move(s));
}

void construction::name_if_unnamed(int id, const std::string& name) {
  std::string& n = out.points[static_cast<std::size_t>(id)].name;
  if (n.empty()) n = name;
}

std::optional<int> construction::line_through(const vec3& p, const vec3& dir) const {
  for (std::size_t l = 0; l < out.lines.size(); ++l) {
    const line_def& d = out.lines[l];
    if (parallel(d.dir, dir, tol.parallel_sine) && distance_to_line(p, d.through, d.dir) <= tol.on) {
      return static_cast<int>(l);
    }
  }
  return std::nullopt;
}

// Given points are looked at first: where a given point coincides with a figure vertex, the given
// one's id is returned.
std::optional<int> construction::point_there(const vec3& p) const {
  for (const int g : out.given) {
    if (distance(point_at(g), p) <= tol.on) return g;
  }
  for (std::size_t i = 0; i < out.points.size(); ++i) {
    if (distance(out.points[i].at, p) <= tol.on) return static_cast<int>(i);
  }
  return std::nullopt;
}

// A line already in the plan is returned as it stands: no step is emitted, its role and face are
// kept, and a waiting page goes on waiting. That is how drop_if_unused() later tells that nothing
// new was drawn.
int construction::join(int a, int b, line_role role, int face) {
  const vec3 d = point_at(b) - point_at(a);
  if (const auto l = line_through(point_at(a), d)) return *l;
  const int l = add_line(name_of(a) + name_of(b), point_at(a), d, role, face);
  emit({step_kind::join, {a, b}, {}, -1, l});
  return l;
}

int construction::parallel_to(int p, int l, line_role role, int face) {
  const vec3 d = line_at(l).dir;
  if (const auto e = line_through(point_at(p), d)) return *e;
  const int n = add_line("", point_at(p), d, role, face);
  emit({step_kind::parallel, {p}, {l}, -1, n});
  return n;
}

element construction::on_line(int l, const vec3& p) const {
  const line_def& d = line_at(l);
  if (d.role != line_role::edge) return {on_kind::line, l};
  // u runs from 0 at one end of the edge to 1 at the other. tol.on is a length, so it is divided
  // by the edge's length to match: with length 2 and tol.on 0.01 the slack is 0.005 at each end.
  const double u = dot(p - d.through, d.dir) / dot(d.dir, d.dir);
  const bool inside = u >= -tol.on / norm(d.dir) && u <= 1 + tol.on / norm(d.dir);
  return {inside ? on_kind::edge : on_kind::edge_line, l};
}

std::optional<vec3> construction::crossing(int l1, int l2) const {
  return construct::meet(line_at(l1).through, line_at(l1).dir, line_at(l2).through, line_at(l2).dir, tol);
}

// Returns -1 when the lines have no crossing. A point found earlier is returned without a step; a
// figure vertex not yet found gets a step and, if unnamed, a name; otherwise a new point is added.
// The name is taken from the series only in the cases that use it.
int construction::meet(int l1, int l2, const namer& name, element on) {
  const auto p = crossing(l1, l2);
  if (!p) return -1;
  if (const auto there = point_there(*p)) {
    const std::size_t i = static_cast<std::size_t>(*there);
    if (yielded_[i]) return *there;
    yielded_[i] = true;
    out.points[i].on = on;
    if (out.points[i].name.empty()) out.points[i].name = name.take();
    emit({step_kind::meet, {}, {l1, l2}, *there, -1});
    return *there;
  }
  const int id = add_point(name.take(), *p, on);
  emit({step_kind::meet, {}, {l1, l2}, id, -1});
  return id;
}

// Finds cut vertex k as the crossing of line l with an edge. The edge is e if given, else the one
// the vertex lies inside; a cut vertex at a figure corner needs an edge chosen below. Returns -1,
// leaving cut_point[k] alone, if no edge or no crossing is found.
int construction::section_point(std::size_t k, int l, int f, int e) {
  if (e < 0) e = cut[k].edge;
  if (e < 0) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const edge& d = edges[i];
      const bool at_vertex = d.a == cut[k].vertex || d.b == cut[k].vertex;
      const bool in_face = f < 0 || d.faces[0] == f || d.faces[1] == f;
      // An edge parallel to l, or lying along it, has no single crossing with it, so another edge
      // at the corner is taken.
      if (at_vertex && in_face && !parallel(line_at(static_cast<int>(i)).dir, line_at(l).dir, tol.parallel_sine)) {
        e = static_cast<int>(i);
        break;
      }
    }
  }
  if (e < 0) return -1;
  // The edge index serves as a line index here, so the plan's lines must begin with the figure's
  // edges in the same order.
  const auto p = crossing(l, e);
  if (!p) return -1;
  const int id = meet(l, e, {"", "K", &k_index}, on_line(e, *p));
  cut_point[k] = id;
  return id;
}

bool construction::cut_on_face(std::size_t k, int f) const {
  if (cut[k].vertex >= 0) return face_has(m, f, cut[k].vertex);
  const edge& e = edges[static_cast<std::size_t>(cut[k].edge)];
  return e.faces[0] == f || e.faces[1] == f;
}

bool construction::crossed(int f) const { return std::find(crossed_.begin(), crossed_.end(), f) != crossed_.end(); }

bool construction::all_cut_known() const {
  return std::all_of(cut_point.begin(), cut_point.end(), [](int id) { return id >= 0; });
}

// Points closer than tol.on count once, so two or more results are distinct points that fix the
// section's line in this face.
std::vector<int> construction::known_in(int f) const {
  std::vector<int> found;
  auto add = [&](int id) {
    for (const int o : found) {
      if (distance(point_at(o), point_at(id)) <= tol.on) return;
    }
    found.push_back(id);
  };
  for (const int g : out.given) {
    if (on_face(m, f, point_at(g), tol.on)) add(g);
  }
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut_point[i] >= 0 && cut_on_face(i, f)) add(cut_point[i]);
  }
  return found;
}

// Line l must be the section's line in face f. Every cut vertex of the face still unknown is
// sought on it, and the face is marked done even if one is not found; all_cut_known() settles that
// at the end of faces().
std::vector<std::string> construction::finish_face(int f, int l) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut_point[i] >= 0 || !cut_on_face(i, f)) continue;
    const int id = section_point(i, l, f);
    if (id >= 0) found.push_back(name_of(id));
  }
  done_[static_cast<std::size_t>(f)] = true;
  return found;
}

int construction::base_edge(int f) const {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const edge& e = edges[i];
    if ((e.faces[0] == f || e.faces[1] == f) && (e.faces[0] == m.base || e.faces[1] == m.base)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool construction::horizontal(int f) const {
  const face& fc = m.faces[static_cast<std::size_t>(f)];
  return std::all_of(fc.vertices.begin(), fc.vertices.end(),
                     [&](int v) { return std::abs(point_at(v).y - point_at(fc.vertices[0]).y) <= tol.on; });
}

void construction::parallel_to_edge(int f, int q_known, int e) {
  const int pg = open_page(page_template::face_parallel_edge);
  const int l = parallel_to(q_known, e, line_role::section, f);
  const std::vector<std::string> found = finish_face(f, l);
  name_page(pg, {face_name(f), name_of(q_known), list_of(found)});
  drop_if_unused(pg);
}

// Needs at least two known points in the face, which faces() checks first. The farthest pair is
// joined, since small errors in position turn a long line less than a short one.
void construction::join_in(int f) {
  std::vector<int> known = known_in(f);
  int a = known[0], b = known[1];
  for (std::size_t i = 0; i < known.size(); ++i) {
    for (std::size_t j = i + 1; j < known.size(); ++j) {
      if (distance(point_at(known[i]), point_at(known[j])) > distance(point_at(a), point_at(b))) {
        a = known[i];
        b = known[j];
      }
    }
  }
  const int pg = open_page(page_template::face_join);
  const int l = join(a, b, line_role::section, f);
  const std::vector<std::string> found = finish_face(f, l);
  // The page's template depends on the outcome: a plain join if the line gave no new point,
  // otherwise the page is replaced by the one that also lists the points found.
  if (found.empty()) {
    name_page(pg, {name_of(a), name_of(b), face_name(f)});
  } else if (pg >= 0) {
    out.pages[static_cast<std::size_t>(pg)] = {page_template::face_through,
                                               {face_name(f), name_of(a), name_of(b), list_of(found)}};
  }
  drop_if_unused(pg);  // the side was drawn already: an edge, or another face's line
}

void construction::plumbs(page_template id) {
  std::vector<std::string> from, to;
  int pg = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    const int g = abc[i];
    const vec3 p = point_at(g);
    // The base lies at y = 0, so a point on it is its own projection and needs no plumb line.
    if (p.y <= tol.on) {
      proj[i] = g;
      continue;
    }
    const vec3 below{p.x, 0, p.z};
    const auto there = point_there(below);
    if (there && yielded_[static_cast<std::size_t>(*there)]) {
      proj[i] = *there;  // the foot of a point found already (one above the other)
      continue;
    }
    // The first plumb line drawn opens the page and the others share it, their names gathered in
    // from and to. If none is drawn pg stays -1 and name_page() does nothing.
    if (from.empty()) pg = open_page(id);
    if (there) {  // a figure vertex below: the plumb line finds it
      proj[i] = *there;
      yielded_[static_cast<std::size_t>(*there)] = true;
      out.points[static_cast<std::size_t>(*there)].on = {on_kind::base_plane, -1};
      name_if_unnamed(*there, (name_of(g) + "1").c_str());
    } else {
      proj[i] = add_point(name_of(g) + "1", below, {on_kind::base_plane, -1});
    }
    const int l = add_line(name_of(g) + name_of(proj[i]), p, {0, -1, 0}, line_role::plumb);
    emit({step_kind::plumb, {g}, {}, proj[i], l});
    from.push_back(pair_name(g, proj[i]));
    to.push_back(name_of(proj[i]));
  }
  name_page(pg, {list_of(from), list_of(to)});
}

// Each round makes one advance and starts again, because a point found in one face may be the
// second known point of its neighbour. Joining two known points comes first, then one_point, then
// internal projection. A one_point that returns true without advancing would loop forever.
bool construction::faces(face_step one_point) {
  while (true) {
    std::vector<int> open;
    for (const int f : crossed_) {
      if (!done_[static_cast<std::size_t>(f)]) open.push_back(f);
    }
    if (open.empty()) return all_cut_known();
    bool progressed = false;
    for (const int f : open) {
      if (known_in(f).size() >= 2) {
        join_in(f);
        progressed = true;
        break;
      }
    }
    if (progressed) continue;
    // The near attempt is made on all open faces before any far one, and under strict the far pass
    // is skipped.
    for (const bool far : {false, true}) {
      for (const int f : open) {
        if (!one_point || (far && strict) || known_in(f).size() != 1) continue;
        if (one_point(*this, f, far)) {
          progressed = true;
          break;
        }
      }
      if (progressed) break;
    }
    if (progressed) continue;
    // Stuck: one point of an open face by internal projection.
    for (const int f : open) {
      for (std::size_t i = 0; i < cut.size() && !progressed; ++i) {
        if (cut_point[i] < 0 && cut_on_face(i, f)) progressed = internal_point(*this, i);
      }
      if (progressed) break;
    }
    if (!progressed) return false;
  }
}

// The leading space belongs to the slot, so a trace without a name leaves no stray space in the
// sentence.
std::string construction::trace_slot() const {
  const std::string& name = line_at(trace_line).name;
  return name.empty() ? "" : " " + name;
}

// Call it last: it closes the polygon in the order of cut, then mark_beyond() and extents() work
// over the finished list of steps.
void construction::hatch() {
  std::vector<int> polygon;
  std::string chain;
  std::vector<pixel> corners;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    int id = cut_point[i];
    if (id < 0) id = cut[i].vertex;  // the face case: the face's own vertices
    if (id < 0) continue;
    if (name_of(id).empty()) name_if_unnamed(id, "K" + std::to_string(++k_index));
    polygon.push_back(id);
    chain += name_of(id);
    corners.push_back(out.points[static_cast<std::size_t>(id)].px);
  }
  out.thin = width_of(corners) < kThinPx;
  open_page(out.thin ? page_template::hatch_thin : page_template::hatch, {polygon_kind(polygon.size()), chain});
  emit({step_kind::hatch, polygon, {}, -1, -1});
  out.polygon = polygon;
  mark_beyond();
  extents();
}

// Rebuilds steps and pages together, because an inserted page shifts the later ones: if the step
// with page 2 finds a point outside the window, the notice becomes page 3 and the old page 3
// becomes 4.
void construction::mark_beyond() {
  std::vector<step> steps;
  std::vector<page> pages;
  for (step s : out.steps) {
    if (s.page >= 0) {
      pages.push_back(std::move(out.pages[static_cast<std::size_t>(s.page)]));
      s.page = static_cast<int>(pages.size()) - 1;
    }
    const int found = s.point;
    steps.push_back(std::move(s));
    if (found < 0 || m.window.contains(out.points[static_cast<std::size_t>(found)].px)) continue;
    pages.push_back({page_template::beyond, {name_of(found)}});
    steps.push_back({step_kind::beyond, {found}, {}, -1, -1, static_cast<int>(pages.size()) - 1});
  }
  out.steps = std::move(steps);
  out.pages = std::move(pages);
}

// Sets the drawn ends of each line to the outermost points on it. Edges start with both their
// ends, so they are never drawn shorter than the figure's edge.
void construction::extents() {
  std::vector<std::vector<int>> on(out.lines.size());
  for (std::size_t l = 0; l < out.lines.size(); ++l) {
    if (out.lines[l].role == line_role::edge) on[l] = {out.lines[l].a, out.lines[l].b};
  }
  for (const step& s : out.steps) {
    if (s.line >= 0) {
      auto& v = on[static_cast<std::size_t>(s.line)];
      v.insert(v.end(), s.points.begin(), s.points.end());
      if (s.point >= 0) v.push_back(s.point);
    }
    if (s.kind == step_kind::meet) {
      for (const int l : s.lines) on[static_cast<std::size_t>(l)].push_back(s.point);
    }
  }
  for (std::size_t l = 0; l < out.lines.size(); ++l) {
    line_def& d = out.lines[l];
    if (on[l].empty()) continue;
    double lo = INFINITY, hi = -INFINITY;
    for (const int p : on[l]) {
      // u is measured in lengths of d.dir from d.through. With points at 0, 1 and 1.5 the line is
      // drawn from 0 to 1.5, reaching past the joined pair to the crossing.
      const double u = dot(point_at(p) - d.through, d.dir) / dot(d.dir, d.dir);
      lo = std::min(lo, u);
      hi = std::max(hi, u);
    }
    d.from = m.to_pixel(d.through + lo * d.dir);
    d.to = m.to_pixel(d.through + hi * d.dir);
  }
}

}  // namespace construct
