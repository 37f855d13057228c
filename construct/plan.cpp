// The planner: refusals, the choice of method, and the construction step by step from the
// chosen points to the section polygon. It works out what to construct from the exact
// section (solid.h), then finds every point of it by ruler steps from known points and
// lines, each point's place computed from the lines that find it.
//
// Depends on: plan.h, solid.h, space.h, narration.h.
#include "construct/plan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "construct/solid.h"
#include "construct/space.h"

namespace construct {

namespace {

// Chosen points nearer than this (in the model's units, about a pixel) are one point; a third
// point this near the line of the other two is on it.
constexpr double kSame = 0.5;

std::string list_of(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " и " : ", ";
    out += names[i];
  }
  return out;
}

const char* polygon_kind(std::size_t n) {
  switch (n) {
    case 3: return "треугольник";
    case 4: return "четырехугольник";
    case 5: return "пятиугольник";
    default: return "шестиугольник";
  }
}

enum class mode { trace, parallel, internal };

// The name a new point gets: a fixed one, or the next of a lettered series.
struct namer {
  std::string fixed;
  const char* letter = nullptr;
  int* counter = nullptr;
  std::string take() const { return counter ? letter + std::to_string(++*counter) : fixed; }
};

// One attempt at a construction. The planner may throw one away (internal projection that
// finds no two points in a vertical plane) and start afresh by another method.
class builder {
 public:
  // strict: every point the steps find must fall inside the drawing window.
  builder(const model& m, const std::vector<edge>& edges, const plan& start, double eps, bool strict)
      : m_(m), edges_(edges), out_(start), eps_(eps), strict_(strict) {
    for (std::size_t i = 0; i < out_.points.size(); ++i) yielded_.push_back(i >= m.vertices.size());
    cut_ = section_of(m_, edges_, out_.alpha, eps_);
    for (const cut_vertex& k : cut_) {
      int id = -1;
      for (const int g : out_.given) {
        if (distance(point_at(g), k.at) <= eps_) id = g;
      }
      cut_point_.push_back(id);
    }
    for (std::size_t f = 0; f < m_.faces.size(); ++f) {
      int on = 0;
      for (std::size_t k = 0; k < cut_.size(); ++k) on += cut_on_face(k, static_cast<int>(f));
      if (on >= 2) crossed_.push_back(static_cast<int>(f));
    }
    done_.assign(m_.faces.size(), false);
    for (int i = 0; i < 3; ++i) abc_ids_[i] = out_.given[static_cast<std::size_t>(out_.abc[static_cast<std::size_t>(i)])];
  }

  plan& result() { return out_; }

  // The plumb lines of the chosen points above the base, narrated by the page `id`; a base
  // point is its own projection.
  void plumbs(page_template id) {
    std::vector<std::string> from, to;
    int pg = -1;
    for (int i = 0; i < 3; ++i) {
      const int g = abc_ids_[i];
      const vec3 p = point_at(g);
      if (p.y <= eps_) {
        proj_[i] = g;
        continue;
      }
      const vec3 below{p.x, 0, p.z};
      const auto there = point_there(below);
      if (there && yielded_[static_cast<std::size_t>(*there)]) {
        proj_[i] = *there;  // the foot of a point found already (one above the other)
        continue;
      }
      if (from.empty()) pg = open_page(id);
      if (there) {  // a figure vertex below: the plumb line finds it
        proj_[i] = *there;
        yielded_[static_cast<std::size_t>(*there)] = true;
        out_.points[static_cast<std::size_t>(*there)].on = {on_kind::base_plane, -1};
        name_if_unnamed(*there, (name_of(g) + "1").c_str());
      } else {
        proj_[i] = add_point(name_of(g) + "1", below, {on_kind::base_plane, -1});
      }
      const int l = add_line(name_of(g) + name_of(proj_[i]), p, {0, -1, 0}, line_role::plumb);
      emit({step_kind::plumb, {g}, {}, proj_[i], l});
      from.push_back(pair_name(g, proj_[i]));
      to.push_back(name_of(proj_[i]));
    }
    name_page(pg, {list_of(from), list_of(to)});
  }

  // The trace from two trace points, or from one and a level pair; false when the points it
  // needs are not there (or, when strict, outside the window).
  bool trace() {
    struct candidate {
      int given = -1;  // a chosen point on the base
      int g = -1, h = -1;  // or the pair (indices 0..2 in A, B, C order)
      vec3 at;
    };
    if (std::abs(out_.alpha.normal.y) <= 1e-9) return vertical_trace();
    std::vector<candidate> all;
    std::optional<std::pair<int, int>> level;
    for (int i = 0; i < 3; ++i) {
      if (point_at(abc_ids_[i]).y <= eps_) all.push_back({abc_ids_[i], -1, -1, point_at(abc_ids_[i])});
    }
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pr : pairs) {
      const vec3 g = point_at(abc_ids_[pr[0]]), h = point_at(abc_ids_[pr[1]]);
      if (g.y <= eps_ || h.y <= eps_) continue;
      if (std::abs(g.y - h.y) <= eps_) {
        if (!level) level = std::pair{pr[0], pr[1]};
        continue;
      }
      if (std::hypot(g.x - h.x, g.z - h.z) <= eps_) {  // one above the other: their foot
        all.push_back({proj_[pr[0]], -1, -1, point_at(proj_[pr[0]])});
        continue;
      }
      all.push_back({-1, pr[0], pr[1], g + (g.y / (g.y - h.y)) * (h - g)});
    }
    // The nearest the window first (inside it, in the order above).
    std::stable_sort(all.begin(), all.end(), [&](const candidate& x, const candidate& y) {
      return beyond(x.at) < beyond(y.at);
    });
    std::vector<candidate> chosen;
    for (const candidate& c : all) {
      if (chosen.size() == 2) break;
      if (strict_ && !seen(c.at)) continue;
      if (!chosen.empty() && distance(chosen[0].at, c.at) <= kSame) continue;
      chosen.push_back(c);
    }
    if (chosen.size() < 2 && !(chosen.size() == 1 && level)) return false;

    std::vector<int> ids;
    for (const candidate& c : chosen) {
      if (c.given >= 0) {
        ids.push_back(c.given);
        continue;
      }
      const std::string name = pair_points_ == 0 ? "P" : "X";
      ++pair_points_;
      const int pg = open_page(page_template::trace_points);
      const int l1 = join(abc_ids_[c.g], abc_ids_[c.h], line_role::pair);
      const int l2 = join(proj_[c.g], proj_[c.h], line_role::pair);
      const int p = meet(l1, l2, {name}, {on_kind::trace, -1});
      name_page(pg, {pair_name(abc_ids_[c.g], abc_ids_[c.h]), pair_name(proj_[c.g], proj_[c.h]), name_of(p)});
      ids.push_back(p);
    }
    if (ids.size() == 2) {
      open_page(page_template::trace, {name_of(ids[0]), name_of(ids[1])});
      trace_ = add_line("PX", point_at(ids[0]), point_at(ids[1]) - point_at(ids[0]), line_role::trace);
      emit({step_kind::trace, ids, {}, -1, trace_});
    } else {
      const int pg = open_page(page_template::trace_parallel);
      const int l = join(abc_ids_[level->first], abc_ids_[level->second], line_role::pair);
      name_page(pg, {pair_name(abc_ids_[level->first], abc_ids_[level->second]), name_of(ids[0])});
      trace_ = add_line("PX", point_at(ids[0]), line_at(l).dir, line_role::trace);
      emit({step_kind::trace, {ids[0]}, {l}, -1, trace_});
    }
    for (point_def& p : out_.points) {
      if (p.on.kind == on_kind::trace) p.on.index = trace_;
    }
    return true;
  }

  // A vertical plane holds the plumb lines: the trace joins two of the projections.
  bool vertical_trace() {
    int a = proj_[0], b = -1;
    for (int i = 1; i < 3 && b < 0; ++i) {
      if (distance(point_at(proj_[i]), point_at(a)) > kSame) b = proj_[i];
    }
    if (b < 0 && distance(point_at(proj_[1]), point_at(proj_[2])) > kSame) {
      a = proj_[1];
      b = proj_[2];
    }
    if (b < 0) return false;
    open_page(page_template::trace_vertical, {name_of(a), name_of(b)});
    trace_ = add_line("PX", point_at(a), point_at(b) - point_at(a), line_role::trace);
    emit({step_kind::trace, {a, b}, {}, -1, trace_});
    return true;
  }

  // Face by face until every face the plane crosses has its line; false if stuck.
  bool faces(mode how) {
    while (true) {
      if (how == mode::trace && !done_[base()] && crossed(base())) {
        base_side();
        continue;
      }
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
      for (const bool far : {false, true}) {
        for (const int f : open) {
          if (how == mode::internal || (far && strict_) || known_in(f).size() != 1) continue;
          if (how == mode::parallel ? parallel_in(f) : by_trace(f, far)) {
            progressed = true;
            break;
          }
        }
        if (progressed) break;
      }
      if (progressed) continue;
      // Stuck: one point of an open face by internal projection.
      for (const int f : open) {
        for (std::size_t k = 0; k < cut_.size() && !progressed; ++k) {
          if (cut_point_[k] < 0 && cut_on_face(k, f)) progressed = internal(k);
        }
        if (progressed) break;
      }
      if (!progressed) return false;
    }
  }

  // Every point of the section by internal projection, then the sides face by face.
  bool internal_all() {
    for (std::size_t k = 0; k < cut_.size(); ++k) {
      if (cut_point_[k] < 0 && !internal(k)) return false;
    }
    return faces(mode::internal);
  }

  // A page for the next step; returns its index (its names may follow once found), or -1
  // when a page waits for that step already: the first one opened tells it.
  int open_page(page_template id, std::vector<std::string> names = {}) {
    if (pending_page_ >= 0) return -1;
    out_.pages.push_back({id, std::move(names)});
    pending_page_ = static_cast<int>(out_.pages.size()) - 1;
    return pending_page_;
  }

  void name_page(int pg, std::vector<std::string> names) {
    if (pg >= 0) out_.pages[static_cast<std::size_t>(pg)].names = std::move(names);
  }

  void hatch() {
    std::vector<int> polygon;
    std::string chain;
    for (std::size_t k = 0; k < cut_.size(); ++k) {
      int id = cut_point_[k];
      if (id < 0) id = cut_[k].vertex;  // the face case: the face's own vertices
      if (id < 0) continue;
      if (name_of(id).empty()) name_if_unnamed(id, "K" + std::to_string(++k_));
      polygon.push_back(id);
      chain += name_of(id);
    }
    open_page(page_template::hatch, {polygon_kind(polygon.size()), chain});
    emit({step_kind::hatch, polygon, {}, -1, -1});
    out_.polygon = polygon;
    extents();
  }

 private:
  const vec3& point_at(int id) const { return out_.points[static_cast<std::size_t>(id)].at; }
  const line_def& line_at(int id) const { return out_.lines[static_cast<std::size_t>(id)]; }
  const std::string& name_of(int id) const { return out_.points[static_cast<std::size_t>(id)].name; }
  bool seen(const vec3& p) const { return m_.window.contains(m_.to_pixel(p)); }
  // How far the pixel of p lies outside the window (0 inside).
  double beyond(const vec3& p) const {
    const pixel q = m_.to_pixel(p);
    const window_rect& w = m_.window;
    return std::hypot(std::max({w.left - q.x, 0.0, q.x - w.right}), std::max({w.top - q.y, 0.0, q.y - w.bottom}));
  }
  std::size_t base() const { return static_cast<std::size_t>(m_.base); }
  bool crossed(std::size_t f) const {
    return std::find(crossed_.begin(), crossed_.end(), static_cast<int>(f)) != crossed_.end();
  }

  // A line named by two of its points, as the pages name it.
  std::string pair_name(int a, int b) const { return name_of(a) + name_of(b); }

  bool cut_on_face(std::size_t k, int f) const {
    if (cut_[k].vertex >= 0) return face_has(m_, f, cut_[k].vertex);
    const edge& e = edges_[static_cast<std::size_t>(cut_[k].edge)];
    return e.faces[0] == f || e.faces[1] == f;
  }

  bool all_cut_known() const {
    return std::all_of(cut_point_.begin(), cut_point_.end(), [](int id) { return id >= 0; });
  }

  int add_point(const std::string& name, const vec3& at, element on) {
    out_.points.push_back({name, at, m_.to_pixel(at), on});
    yielded_.push_back(true);
    return static_cast<int>(out_.points.size()) - 1;
  }

  int add_line(const std::string& name, const vec3& through, const vec3& dir, line_role role, int face = -1) {
    out_.lines.push_back({name, through, dir, role, face, -1, -1, {}, {}});
    return static_cast<int>(out_.lines.size()) - 1;
  }

  void emit(step s) {
    s.page = pending_page_;
    pending_page_ = -1;
    out_.steps.push_back(std::move(s));
  }

  void name_if_unnamed(int id, const std::string& name) {
    std::string& n = out_.points[static_cast<std::size_t>(id)].name;
    if (n.empty()) n = name;
  }

  // An existing line through p along dir, if there is one.
  std::optional<int> line_through(const vec3& p, const vec3& dir) const {
    for (std::size_t l = 0; l < out_.lines.size(); ++l) {
      const line_def& d = out_.lines[l];
      if (parallel(d.dir, dir) && distance_to_line(p, d.through, d.dir) <= eps_) return static_cast<int>(l);
    }
    return std::nullopt;
  }

  // An existing point at p, the chosen points first.
  std::optional<int> point_there(const vec3& p) const {
    for (const int g : out_.given) {
      if (distance(point_at(g), p) <= eps_) return g;
    }
    for (std::size_t i = 0; i < out_.points.size(); ++i) {
      if (distance(out_.points[i].at, p) <= eps_) return static_cast<int>(i);
    }
    return std::nullopt;
  }

  int join(int a, int b, line_role role, int face = -1) {
    const vec3 d = point_at(b) - point_at(a);
    if (const auto l = line_through(point_at(a), d)) return *l;
    const int l = add_line(name_of(a) + name_of(b), point_at(a), d, role, face);
    emit({step_kind::join, {a, b}, {}, -1, l});
    return l;
  }

  int parallel_to(int p, int l, line_role role, int face = -1) {
    const vec3 d = line_at(l).dir;
    if (const auto e = line_through(point_at(p), d)) return *e;
    const int n = add_line("", point_at(p), d, role, face);
    emit({step_kind::parallel, {p}, {l}, -1, n});
    return n;
  }

  // What a point on line l lies on: the edge, or the edge's line beyond it.
  element on_line(int l, const vec3& p) const {
    const line_def& d = line_at(l);
    if (d.role != line_role::edge) return {on_kind::line, l};
    const double t = dot(p - d.through, d.dir) / dot(d.dir, d.dir);
    const bool inside = t >= -eps_ / norm(d.dir) && t <= 1 + eps_ / norm(d.dir);
    return {inside ? on_kind::edge : on_kind::edge_line, l};
  }

  std::optional<vec3> crossing(int l1, int l2) const {
    return construct::meet(line_at(l1).through, line_at(l1).dir, line_at(l2).through, line_at(l2).dir,
                           eps_ * 10);
  }

  // The point where two known lines cross; a point already there is found again only if no
  // step has yielded it yet. Returns -1 when the lines do not cross.
  int meet(int l1, int l2, const namer& name, element on) {
    const auto p = crossing(l1, l2);
    if (!p) return -1;
    if (const auto there = point_there(*p)) {
      const std::size_t i = static_cast<std::size_t>(*there);
      if (yielded_[i]) return *there;
      yielded_[i] = true;
      out_.points[i].on = on;
      if (out_.points[i].name.empty()) out_.points[i].name = name.take();
      emit({step_kind::meet, {}, {l1, l2}, *there, -1});
      return *there;
    }
    const int id = add_point(name.take(), *p, on);
    emit({step_kind::meet, {}, {l1, l2}, id, -1});
    return id;
  }

  // A section point on line l (a line of the plane): where it meets edge e, or else the edge
  // of face f (any face when f < 0) that holds cut vertex k.
  int section_point(std::size_t k, int l, int f, int e = -1) {
    if (e < 0) e = cut_[k].edge;
    if (e < 0) {
      for (std::size_t i = 0; i < edges_.size(); ++i) {
        const edge& d = edges_[i];
        const bool at_vertex = d.a == cut_[k].vertex || d.b == cut_[k].vertex;
        const bool in_face = f < 0 || d.faces[0] == f || d.faces[1] == f;
        if (at_vertex && in_face && !parallel(line_at(static_cast<int>(i)).dir, line_at(l).dir)) {
          e = static_cast<int>(i);
          break;
        }
      }
    }
    if (e < 0) return -1;
    const auto p = crossing(l, e);
    if (!p) return -1;
    const int id = meet(l, e, {"", "K", &k_}, on_line(e, *p));
    cut_point_[k] = id;
    return id;
  }

  // The known points of the plane in face f: chosen points on it, section points found.
  std::vector<int> known_in(int f) const {
    std::vector<int> out;
    auto add = [&](int id) {
      for (const int o : out) {
        if (distance(point_at(o), point_at(id)) <= eps_) return;
      }
      out.push_back(id);
    };
    for (const int g : out_.given) {
      if (on_face(m_, f, point_at(g), eps_)) add(g);
    }
    for (std::size_t k = 0; k < cut_.size(); ++k) {
      if (cut_point_[k] >= 0 && cut_on_face(k, f)) add(cut_point_[k]);
    }
    return out;
  }

  // The section line l in face f: the face's remaining section points on it.
  std::vector<std::string> finish_face(int f, int l) {
    std::vector<std::string> found;
    for (std::size_t k = 0; k < cut_.size(); ++k) {
      if (cut_point_[k] >= 0 || !cut_on_face(k, f)) continue;
      const int id = section_point(k, l, f);
      if (id >= 0) found.push_back(name_of(id));
    }
    done_[static_cast<std::size_t>(f)] = true;
    return found;
  }

  const std::string& face_name(int f) const { return m_.faces[static_cast<std::size_t>(f)].name; }

  void base_side() {
    const int f = m_.base;
    const int pg = open_page(page_template::base_side);
    finish_face(f, trace_);
    std::vector<std::string> names;
    for (std::size_t k = 0; k < cut_.size(); ++k) {
      if (cut_on_face(k, f) && cut_point_[k] >= 0) names.push_back(name_of(cut_point_[k]));
    }
    names.resize(2);
    name_page(pg, {names[0], names[1]});
    drop_if_unused(pg);  // nothing new on the base: the trace is its side
  }

  // A page no step came to show is dropped.
  void drop_if_unused(int pg) {
    if (pg < 0 || pending_page_ != pg) return;
    out_.pages.pop_back();
    pending_page_ = -1;
  }

  void join_in(int f) {
    std::vector<int> known = known_in(f);
    // The two farthest apart.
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
    if (found.empty()) {
      name_page(pg, {name_of(a), name_of(b), face_name(f)});
    } else if (pg >= 0) {
      out_.pages[static_cast<std::size_t>(pg)] = {page_template::face_through,
                                                   {face_name(f), name_of(a), name_of(b), list_of(found)}};
    }
    drop_if_unused(pg);  // the side was drawn already: an edge, or another face's line
  }

  // The base edge of a lateral face, or -1 for a face parallel to the base.
  int base_edge(int f) const {
    for (std::size_t i = 0; i < edges_.size(); ++i) {
      const edge& e = edges_[i];
      if ((e.faces[0] == f || e.faces[1] == f) && (e.faces[0] == m_.base || e.faces[1] == m_.base)) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  bool horizontal(int f) const {
    const face& fc = m_.faces[static_cast<std::size_t>(f)];
    return std::all_of(fc.vertices.begin(), fc.vertices.end(),
                       [&](int v) { return std::abs(point_at(v).y - point_at(fc.vertices[0]).y) <= eps_; });
  }

  bool parallel_in(int f) {
    const int e = base_edge(f);
    if (e < 0) return false;
    const int q = known_in(f)[0];
    const int pg = open_page(page_template::face_parallel_edge);
    const int l = parallel_to(q, e, line_role::section, f);
    const std::vector<std::string> found = finish_face(f, l);
    name_page(pg, {face_name(f), name_of(q), list_of(found)});
    return true;
  }

  bool by_trace(int f, bool far) {
    const int q = known_in(f)[0];
    if (horizontal(f)) {
      const int pg = open_page(page_template::face_parallel_trace);
      const int l = parallel_to(q, trace_, line_role::section, f);
      name_page(pg, {face_name(f), name_of(q), list_of(finish_face(f, l))});
      return true;
    }
    const int e = base_edge(f);
    if (e < 0) return false;
    if (parallel(line_at(e).dir, line_at(trace_).dir)) {
      const int pg = open_page(page_template::face_parallel_edge);
      const int l = parallel_to(q, e, line_role::section, f);
      name_page(pg, {face_name(f), name_of(q), list_of(finish_face(f, l))});
      return true;
    }
    const auto t = crossing(trace_, e);
    if (!t || distance(*t, point_at(q)) <= kSame) return false;
    if (!far && !m_.window.contains(m_.to_pixel(*t))) return false;
    const int pg = open_page(page_template::face_by_trace);
    const int tp = meet(trace_, e, {"", "T", &t_}, on_line(e, *t));
    const int l = join(q, tp, line_role::section, f);
    const std::vector<std::string> found = finish_face(f, l);
    name_page(pg, {face_name(f), name_of(tp), name_of(q), list_of(found)});
    return true;
  }

  // A known vertical line: a plumb line or a vertical edge.
  std::optional<int> vertical_line() const {
    for (std::size_t l = 0; l < out_.lines.size(); ++l) {
      if (parallel(out_.lines[l].dir, {0, 1, 0})) return static_cast<int>(l);
    }
    return std::nullopt;
  }

  // The base projection of a figure vertex: itself on the base, or a known point under it.
  std::optional<int> foot(int v) const {
    const vec3 p = point_at(v);
    if (p.y <= eps_) return v;
    for (std::size_t i = 0; i < m_.vertices.size(); ++i) {
      const vec3& q = m_.vertices[i].at;
      if (q.y <= eps_ && std::hypot(q.x - p.x, q.z - p.z) <= eps_) return static_cast<int>(i);
    }
    return std::nullopt;
  }

  // A point of the plane in the vertical plane over base line b0: the projections' line of
  // the pair (g, h) meets b0, the vertical there meets the pair's line. Math only.
  std::optional<vec3> lifted(int b0_through_a, const vec3& b0_dir, int g, int h) const {
    const vec3 pg = point_at(proj_[g]), ph = point_at(proj_[h]);
    if (distance(pg, ph) <= kSame) return std::nullopt;
    const auto x = construct::meet(point_at(b0_through_a), b0_dir, pg, ph - pg, eps_ * 10);
    if (!x || (strict_ && !seen(*x))) return std::nullopt;
    const vec3 a = point_at(abc_ids_[g]), b = point_at(abc_ids_[h]);
    const auto top = construct::meet(*x, {0, 1, 0}, a, b - a, eps_ * 10);
    if (!top || (strict_ && !seen(*top))) return std::nullopt;
    return top;
  }

  // Emits the steps of lifted(): returns the point and records the names for the page.
  int lift(int b0, int g, int h, int vertical, std::vector<std::string>& proj_lines,
           std::vector<std::string>& feet, std::vector<std::string>& lines, std::vector<std::string>& tops) {
    const int lp = join(proj_[g], proj_[h], line_role::pair);
    const int x = meet(b0, lp, {"", "Q", &q_}, {on_kind::base_plane, -1});
    const int up = parallel_to(x, vertical, line_role::auxiliary);
    const int gh = join(abc_ids_[g], abc_ids_[h], line_role::pair);
    const int top = meet(up, gh, {"", "R", &r_}, {on_kind::line, gh});
    proj_lines.push_back(pair_name(proj_[g], proj_[h]));
    feet.push_back(name_of(x));
    lines.push_back(pair_name(abc_ids_[g], abc_ids_[h]));
    tops.push_back(name_of(top));
    return top;
  }

  // Cut vertex k by internal projection.
  bool internal(std::size_t k) {
    const auto vertical = vertical_line();
    if (!vertical) return false;
    std::vector<int> tries;
    if (cut_[k].edge >= 0) {
      tries.push_back(cut_[k].edge);
    } else {
      for (std::size_t i = 0; i < edges_.size(); ++i) {
        const edge& e = edges_[i];
        const int other = e.a == cut_[k].vertex ? e.b : e.b == cut_[k].vertex ? e.a : -1;
        if (other >= 0 && std::abs(dot(out_.alpha.normal, point_at(other)) - out_.alpha.offset) > eps_) {
          tries.push_back(static_cast<int>(i));
        }
      }
    }
    for (const int e : tries) {
      if (internal_on(k, e, *vertical)) return true;
    }
    return false;
  }

  bool internal_on(std::size_t k, int e, int vertical) {
    const edge& ed = edges_[static_cast<std::size_t>(e)];
    const vec3 u = point_at(ed.a), w = point_at(ed.b);
    const int fa = ed.faces[0], fb = ed.faces[1];
    const bool upright = std::hypot(u.x - w.x, u.z - w.z) <= eps_;
    const vec3 edge_dir = w - u;
    auto meets_edge = [&](const vec3& p, const vec3& q) {
      return distance(p, q) > kSame && construct::meet(p, q - p, u, edge_dir, eps_ * 10).has_value();
    };
    // A chosen point G in the vertical plane: the plane through the edge and G for an
    // upright edge; the line from G to one lifted point then meets the edge.
    std::optional<int> fu, fw;
    vec3 b0_dir;
    if (!upright) {
      fu = foot(ed.a);
      fw = foot(ed.b);
      if (!fu || !fw) return false;
      b0_dir = point_at(*fw) - point_at(*fu);
    }
    for (int g = 0; g < 3; ++g) {
      const vec3 pg = point_at(proj_[g]);
      int b0_from = -1;
      vec3 dir;
      if (upright) {
        const int v = u.y <= w.y ? ed.a : ed.b;
        if (std::hypot(pg.x - point_at(v).x, pg.z - point_at(v).z) <= kSame) continue;
        b0_from = proj_[g];
        dir = point_at(v) - pg;
      } else {
        if (distance_to_line(pg, point_at(*fu), b0_dir) > eps_) continue;
        b0_from = *fu;
        dir = b0_dir;
      }
      const int h = g == 0 ? 1 : 0, j = g == 2 ? 1 : 2;
      const auto x = lifted(b0_from, dir, h, j);
      if (!x || !meets_edge(point_at(abc_ids_[g]), *x)) continue;
      const int pg_page = open_page(page_template::internal_vertical);
      const int b0 = upright ? join(proj_[g], u.y <= w.y ? ed.a : ed.b, line_role::auxiliary)
                             : join(*fu, *fw, line_role::auxiliary);
      std::vector<std::string> pl, ft, ln, tp;
      const int top = lift(b0, h, j, vertical, pl, ft, ln, tp);
      const int l = join(abc_ids_[g], top, line_role::auxiliary);
      const int id = section_point(k, l, -1, e);
      if (id < 0) return false;
      name_page(pg_page, {face_name(fa), face_name(fb), name_of(abc_ids_[g]),
                          pl[0], ft[0], ln[0], tp[0], name_of(id)});
      return true;
    }
    if (upright) return false;
    // Two lifted points from two pairs.
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    std::vector<std::pair<int, int>> use;
    std::vector<vec3> at;
    for (const auto& pr : pairs) {
      const auto x = lifted(*fu, b0_dir, pr[0], pr[1]);
      if (!x || (!at.empty() && distance(at[0], *x) <= kSame)) continue;
      use.push_back({pr[0], pr[1]});
      at.push_back(*x);
      if (at.size() == 2) break;
    }
    if (at.size() < 2 || !meets_edge(at[0], at[1])) return false;
    const int pg_page = open_page(page_template::internal_edge);
    const int b0 = join(*fu, *fw, line_role::auxiliary);
    std::vector<std::string> pl, ft, ln, tp;
    const int t1 = lift(b0, use[0].first, use[0].second, vertical, pl, ft, ln, tp);
    const int t2 = lift(b0, use[1].first, use[1].second, vertical, pl, ft, ln, tp);
    const int l = join(t1, t2, line_role::auxiliary);
    const int id = section_point(k, l, -1, e);
    if (id < 0) return false;
    name_page(pg_page, {face_name(fa), face_name(fb), list_of(pl), list_of(ft), list_of(ln), list_of(tp),
                        pair_name(t1, t2), name_of(id)});
    return true;
  }

  // The stretch of every line worth drawing: all points used or found on it.
  void extents() {
    std::vector<std::vector<int>> on(out_.lines.size());
    for (std::size_t l = 0; l < out_.lines.size(); ++l) {
      if (out_.lines[l].role == line_role::edge) on[l] = {out_.lines[l].a, out_.lines[l].b};
    }
    for (const step& s : out_.steps) {
      if (s.line >= 0) {
        auto& v = on[static_cast<std::size_t>(s.line)];
        v.insert(v.end(), s.points.begin(), s.points.end());
        if (s.point >= 0) v.push_back(s.point);
      }
      if (s.kind == step_kind::meet) {
        for (const int l : s.lines) on[static_cast<std::size_t>(l)].push_back(s.point);
      }
    }
    for (std::size_t l = 0; l < out_.lines.size(); ++l) {
      line_def& d = out_.lines[l];
      if (on[l].empty()) continue;
      double lo = INFINITY, hi = -INFINITY;
      for (const int p : on[l]) {
        const double t = dot(point_at(p) - d.through, d.dir) / dot(d.dir, d.dir);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
      }
      d.from = m_.to_pixel(d.through + lo * d.dir);
      d.to = m_.to_pixel(d.through + hi * d.dir);
    }
  }

  const model& m_;
  const std::vector<edge>& edges_;
  plan out_;
  double eps_;
  bool strict_;
  std::vector<bool> yielded_;
  std::vector<cut_vertex> cut_;
  std::vector<int> cut_point_;
  std::vector<int> crossed_;
  std::vector<bool> done_;
  std::array<int, 3> abc_ids_{};
  std::array<int, 3> proj_{-1, -1, -1};
  int trace_ = -1;
  int pending_page_ = -1;
  int pair_points_ = 0;
  int k_ = 0, t_ = 0, q_ = 0, r_ = 0;
};

// How many of the points the steps find fall outside the drawing window.
int off_screen(const model& m, const plan& p) {
  int n = 0;
  for (const step& s : p.steps) {
    if (s.point >= 0 && !m.window.contains(p.points[static_cast<std::size_t>(s.point)].px)) ++n;
  }
  return n;
}

double scale_of(const model& m) {
  double s = 1;
  for (const known_point& a : m.vertices) {
    for (const known_point& b : m.vertices) s = std::max(s, distance(a.at, b.at));
  }
  return s;
}

}  // namespace

plan make_plan(const model& m, const std::array<face_point, 3>& chosen) {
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
                                       : onto_face(m, static_cast<int>(f - m.faces.begin()), c.at, kSame);
    if (!on) {
      out.refused = refusal::off_face;
      out.refused_point = i;
      return out;
    }
    at[static_cast<std::size_t>(i)] = *on;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      if (distance(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(j)]) < kSame) {
        out.refused = refusal::equal_points;
        return out;
      }
    }
  }
  const vec3 n = cross(at[1] - at[0], at[2] - at[0]);
  const double longest = std::max({distance(at[0], at[1]), distance(at[1], at[2]), distance(at[0], at[2])});
  if (norm(n) / longest < kSame) {  // the triangle's least height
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
  const double eps = 1e-6 * scale_of(m);
  out.parallel_to_base = parallel(n, {0, 1, 0}) && h > eps;

  // The plane of a face: the section is the face.
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    const face& fc = m.faces[f];
    const bool all_on = std::all_of(fc.vertices.begin(), fc.vertices.end(), [&](int v) {
      return std::abs(dot(out.alpha.normal, m.vertices[static_cast<std::size_t>(v)].at) - out.alpha.offset) <= eps;
    });
    if (!all_on) continue;
    out.how = method::face;
    out.face = static_cast<int>(f);
    builder b(m, edges, out, eps, false);
    b.open_page(page_template::face_section, {fc.name});
    b.hatch();
    return b.result();
  }

  if (std::abs(at[0].y - at[1].y) <= eps && std::abs(at[0].y - at[2].y) <= eps) {
    out.how = method::parallel;
    builder b(m, edges, out, eps, false);
    b.open_page(page_template::parallel_base);
    b.faces(mode::parallel);
    b.hatch();
    return b.result();
  }

  // The trace method where its points are on the screen; else internal projection; else
  // whichever leaves fewer points off the screen.
  std::optional<plan> best;
  int best_off = 0;
  for (const bool strict : {true, false}) {
    for (const method how : {method::trace, method::internal}) {
      out.how = how;
      builder b(m, edges, out, eps, strict);
      b.plumbs(how == method::internal ? page_template::internal_method : page_template::plumb);
      const bool built = how == method::trace ? b.trace() && b.faces(mode::trace) : b.internal_all();
      if (!built) continue;
      b.hatch();
      if (strict) return b.result();
      const int off = off_screen(m, b.result());
      if (!best || off < best_off) {
        best = b.result();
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
