// The exercise's state and the pupil's actions; see exercise.h. The hints are in
// exercise_hint.cpp, the names of new points in exercise_names.cpp.
//
// Depends on: exercise.h, space.h.
#include "construct/exercise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "construct/space.h"

namespace construct {

namespace {

// A, B and C where the plan has them (the first use of the plan: it must not be refused).
std::array<vec3, 3> chosen_at(const plan& p) {
  // The constructor calls this while initialising space_, so a refused plan throws before any
  // point or line is added.
  if (p.refused != refusal::none) throw std::invalid_argument("exercise: the points give no section");
  std::array<vec3, 3> out;
  for (std::size_t i = 0; i < 3; ++i) {
    // Two steps of indexing: abc[i] is a place in `given`, and `given` holds the index into the
    // plan's points.
    out[i] = p.points[static_cast<std::size_t>(p.given[static_cast<std::size_t>(p.abc[i])])].at;
  }
  return out;
}

// Caps the text's length: 9999 stays "9999", while 10000 becomes "9999+".
std::string count_text(int n) { return n > 9999 ? "9999+" : std::to_string(n); }

// An outcome that adds nothing.
outcome just(happened what) { return {what, {}, {}, {}}; }

}  // namespace

// Only a pointer to the figure is kept, so the model must outlive the exercise and its copies.
// Chosen points go in first, then vertices, then edges; none of them is recorded as a step, so
// undo() cannot remove them.
exercise::exercise(const model& figure, const plan& lesson, const tolerance& tol)
    : m_(&figure),
      tol_(tol),
      edges_(edges_of(figure)),
      plan_(lesson),
      space_(figure, edges_, lesson.alpha, chosen_at(lesson), tol) {
  // The section is computed from the figure and the cutting plane, not read from the plan's steps,
  // so check_done() accepts any order of construction that reaches it.
  truth_ = section_of(figure, edges_, lesson.alpha, tol.on);
  for (std::size_t i = 0; i < 3; ++i) {
    const int id = lesson.given[static_cast<std::size_t>(lesson.abc[i])];
    chosen_[i] = add_point(lesson.points[static_cast<std::size_t>(id)].name, lesson.points[static_cast<std::size_t>(id)].at);
  }
  std::vector<int> vertex_point;
  for (std::size_t v = 0; v < figure.vertices.size(); ++v) {
    const vec3& at = figure.vertices[v].at;
    // Sharing one id keeps points_ free of two entries at one place; the point keeps its chosen
    // name and only gains the vertex index.
    const auto there = point_at(at);  // a chosen point at a vertex is that vertex
    const int id = there ? *there : add_point(figure.vertices[v].name, at);
    points_[static_cast<std::size_t>(id)].vertex = static_cast<int>(v);
    vertex_point.push_back(id);
  }
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    const int a = vertex_point[static_cast<std::size_t>(edges_[e].a)], b = vertex_point[static_cast<std::size_t>(edges_[e].b)];
    const int l = add_line(line_origin::edge, points_[static_cast<std::size_t>(a)].at,
                           points_[static_cast<std::size_t>(b)].at - points_[static_cast<std::size_t>(a)].at, a, b);
    lines_[static_cast<std::size_t>(l)].edge = static_cast<int>(e);
  }
  anchor_ = points_[static_cast<std::size_t>(chosen_[0])].px;
  page_ = {exercise_template::opening, {}};
  redraw();
  check_done();  // the plane of a face: the face is the section
}

// --- the pupil's actions ---

outcome exercise::click(const pixel& at) {
  if (done_) return just(happened::finished);
  // The anchor moves even when the click finds nothing, so the next Tab starts from where the
  // pupil last pointed.
  anchor_ = at;
  return take(resolve(at));
}

outcome exercise::enter() {
  if (done_) return just(happened::finished);
  if (focus_.kind == target_kind::none) return notice(exercise_template::choose_by_tab);
  if (const auto at = where(focus_)) anchor_ = *at;
  return take(focus_);
}

outcome exercise::tab() { return move_focus(1); }
outcome exercise::shift_tab() { return move_focus(-1); }

outcome exercise::project() {
  if (done_) return just(happened::finished);
  if (selected_ < 0) return notice(exercise_template::choose_point);
  const int p = selected_;
  // The selection is dropped before the step is tried, so a refusal or a notice also leaves
  // nothing selected.
  selected_ = -1;
  return plumb(p, false);
}

// Elements are only ever appended, so cutting both lists back to the sizes stored by begin_step()
// removes just the last step. The counts of hints and mistakes are not lowered, and a name given
// to an older point stays.
outcome exercise::undo() {
  if (done_) return just(happened::finished);
  selected_ = -1;
  if (steps_.empty()) return notice(exercise_template::nothing_to_undo);
  // A copy, because pop_back() would leave a reference to the last step dangling.
  const step_taken s = steps_.back();
  steps_.pop_back();
  points_.resize(s.points);
  lines_.resize(s.lines);
  const int n = static_cast<int>(focus_.kind == target_kind::point ? points_.size() : lines_.size());
  if (std::max(focus_.a, focus_.b) >= n) focus_ = {};
  page_ = {exercise_template::undone, {}};
  redraw();
  return just(happened::undone);
}

// Shared by click() and enter(). A point picked first is held in selected_; the second pick
// decides the step: another point joins, a line takes a parallel, and the same point lets go. A
// crossing needs no selection and drops one that is held.
outcome exercise::take(const target& t) {
  switch (t.kind) {
    case target_kind::none:
      return refuse(mistake::nothing_here, {exercise_template::nothing_here, {}}, false);
    case target_kind::point: {
      if (selected_ < 0) {
        selected_ = t.a;
        page_ = {exercise_template::selected, {}};
        return just(happened::selected);
      }
      const int a = selected_;
      selected_ = -1;
      if (a == t.a) {
        page_ = {exercise_template::opening, {}};
        return just(happened::unselected);
      }
      return join(a, t.a, false);
    }
    case target_kind::crossing:
      selected_ = -1;
      return mark(t.a, t.b, false);
    case target_kind::line: {
      // A line picked with no point held is answered by a notice, so it does not count as a
      // mistake.
      if (selected_ < 0) return notice(exercise_template::choose_point);
      const int p = selected_;
      selected_ = -1;
      return parallel(p, t.a, false);
    }
  }
  return {};
}

outcome exercise::move_focus(int by) {
  if (done_) return just(happened::finished);
  // The list is built anew at each key, because steps, the selection and the anchor all change it;
  // the old focus is looked up by value.
  const std::vector<target> all = cycle();
  if (all.empty()) return just(happened::nothing);
  const auto it = std::find(all.begin(), all.end(), focus_);
  const long n = static_cast<long>(all.size());
  long i = by > 0 ? 0 : n - 1;
  // Adding n keeps the remainder from going negative: with 5 targets, stepping back from index 0
  // gives (0 - 1 + 5) % 5 = 4. A focus not in the list starts at the first target going forward,
  // at the last going back.
  if (it != all.end()) i = ((it - all.begin()) + by + n) % n;
  focus_ = all[static_cast<std::size_t>(i)];
  return just(happened::focus);
}

// --- the four ruler steps, for the pupil and for a hint ---

outcome exercise::join(int a, int b, bool by_hint) {
  name_used(a);
  name_used(b);
  const known_place& p = points_[static_cast<std::size_t>(a)];
  const known_place& q = points_[static_cast<std::size_t>(b)];
  if (line_along(p.at, q.at - p.at)) return notice(exercise_template::already_line);
  if (!space_.joinable(p.at, p.planes, q.at, q.planes)) {
    return refuse(mistake::line_outside, {exercise_template::line_outside, {p.name, q.name}}, by_hint);
  }
  begin_step(by_hint);
  const int l = add_line(line_origin::join, p.at, q.at - p.at, a, b);
  if (by_hint) {
    return end_step({exercise_template::hint_join, {p.name, q.name, plane_phrase(common_plane(p.planes, q.planes))}});
  }
  return end_step({exercise_template::line_drawn, {line_phrase(l, grammatical_case::nominative)}});
}

outcome exercise::plumb(int p, bool by_hint) {
  name_used(p);
  // Copied, not referenced: add_point() below may move the points in memory.
  const vec3 at = points_[static_cast<std::size_t>(p)].at;
  if (at.y <= tol_.on) {
    return refuse(mistake::projection_of_base, {exercise_template::projection_of_base, {name(p)}}, by_hint);
  }
  const vec3 below{at.x, 0, at.z};
  const auto foot = point_at(below);
  const bool line_known = line_along(at, below - at).has_value();
  // Foot and line are looked up separately, and only the missing one is added. For a point on a
  // cube's upright edge both exist, the lower vertex and the edge, so nothing is drawn.
  if (foot && line_known) return notice(exercise_template::already_line);
  // The projections of A, B and C are A1, B1 and C1, as the lessons name them.
  const bool chosen = std::find(chosen_.begin(), chosen_.end(), p) != chosen_.end();
  // An empty string stands for "needs a name", whether the foot is new or known but unnamed; a
  // foot that has a name keeps it. No value after the next line means the names have run out.
  std::optional<std::string> foot_name = foot ? name(*foot) : "";
  if (foot_name->empty()) foot_name = chosen ? name(p) + "1" : name_for(below);
  if (!foot_name) return notice(exercise_template::too_many);
  if (foot) points_[static_cast<std::size_t>(*foot)].name = *foot_name;
  // Opened only after the last check that can turn the step away; otherwise undo() would find a
  // step that added nothing.
  begin_step(by_hint);
  const int f = foot ? *foot : add_point(*foot_name, below);
  if (!line_known) add_line(line_origin::plumb, at, below - at, p, f);
  const std::string line = name(p) + name(f);
  if (by_hint) return end_step({exercise_template::hint_plumb, {name(p), line, name(f)}});
  return end_step({exercise_template::plumb_drawn, {line, name(p), name(f)}});
}

outcome exercise::parallel(int p, int l, bool by_hint) {
  name_used(p);
  const known_place& q = points_[static_cast<std::size_t>(p)];
  const ruled_line& to = lines_[static_cast<std::size_t>(l)];
  // This also catches a point lying on the line itself, whose parallel would be that same line.
  if (line_along(q.at, to.dir)) return notice(exercise_template::already_line);
  if (!space_.parallel_allowed(q.planes, to.planes, to.dir)) {
    return refuse(mistake::parallel_outside,
                  {exercise_template::parallel_outside, {q.name, line_phrase(l, grammatical_case::nominative)}}, by_hint);
  }
  const std::vector<std::string> names = {q.name, line_phrase(l, grammatical_case::dative)};
  begin_step(by_hint);
  // There is no second known point on a new parallel, hence -1.
  add_line(line_origin::parallel, q.at, to.dir, p, -1);
  return end_step({by_hint ? exercise_template::hint_parallel : exercise_template::parallel_drawn, names});
}

outcome exercise::mark(int l1, int l2, bool by_hint) {
  const crossing_check c = crossing(l1, l2);
  const std::vector<std::string> lines = {line_phrase(l1, grammatical_case::nominative),
                                          line_phrase(l2, grammatical_case::nominative)};
  if (c.kind == crossing_kind::parallel) {
    // The two line indices go back in the outcome, so the caller can tell which pair was refused.
    return refuse(mistake::parallel_crossing, {exercise_template::parallel_lines, lines}, by_hint, {l1, l2});
  }
  if (c.kind == crossing_kind::skew) {
    return refuse(mistake::skew_crossing, {exercise_template::skew, lines}, by_hint, {l1, l2});
  }
  // The place is compared in space, so a third line through a known point does not mark it twice.
  if (point_at(c.at)) return notice(exercise_template::already_point);
  const std::optional<std::string> n = name_for(c.at);
  if (!n) return notice(exercise_template::too_many);
  begin_step(by_hint);
  add_point(*n, c.at);
  return end_step({by_hint ? exercise_template::hint_meet : exercise_template::point_marked, {*n, lines[0], lines[1]}});
}

outcome exercise::refuse(mistake kind, exercise_page shown, bool by_hint, std::vector<int> lines) {
  // Hints follow the plan, whose steps must pass the same checks as the pupil's; a refusal here
  // means the two disagree, so it throws and is not counted as a mistake.
  if (by_hint) throw std::logic_error("exercise: a step of the plan is refused");
  // The enum's value is the index of its counter, so the order of `mistake` is also the order of
  // counts on the summary page.
  ++mistakes_[static_cast<std::size_t>(kind)];
  page_ = std::move(shown);
  return {happened::refused, kind, {}, std::move(lines)};
}

outcome exercise::notice(exercise_template id) {
  page_ = {id, {}};
  return just(happened::notice);
}

// Must run before the step's first add_point() or add_line(): the sizes stored here are what
// undo() returns to and where end_step() starts listing new elements.
void exercise::begin_step(bool by_hint) {
  steps_.push_back({by_hint, points_.size(), lines_.size()});
  if (by_hint) ++hints_;
}

outcome exercise::end_step(exercise_page shown) {
  const step_taken& s = steps_.back();
  outcome out = just(s.hint ? happened::hinted : happened::drawn);
  for (std::size_t i = s.points; i < points_.size(); ++i) out.points.push_back(static_cast<int>(i));
  for (std::size_t i = s.lines; i < lines_.size(); ++i) out.lines.push_back(static_cast<int>(i));
  page_ = std::move(shown);
  redraw();
  check_done();
  return out;
}

// --- the construction's elements ---

int exercise::add_point(const std::string& point_name, const vec3& at) {
  // The planes holding the point are found once, here; the work planes do not change afterwards,
  // so join() and parallel() can reuse the list.
  points_.push_back({point_name, at, m_->to_pixel(at), -1, space_.holding(at)});
  return static_cast<int>(points_.size()) - 1;
}

// dir may refer to a line inside lines_, as parallel() passes it; it is copied into l before
// push_back() can move that storage.
int exercise::add_line(line_origin origin, const vec3& through, const vec3& dir, int a, int b) {
  ruled_line l;
  l.origin = origin;
  l.through = through;
  l.dir = dir;
  l.a = a;
  l.b = b;
  l.planes = space_.holding(through, dir);
  const auto has = [&](int w) { return std::find(l.planes.begin(), l.planes.end(), w) != l.planes.end(); };
  const bool in_alpha = has(space_.cutting()), in_base = has(space_.base());
  const bool in_face = std::any_of(l.planes.begin(), l.planes.end(), [&](int w) {
    return space_.plane_at(w).kind == plane_kind::face && w != space_.base();
  });
  // The first match decides. Edges and plumbs go by origin whatever planes hold them; the others
  // go by planes, the cutting plane with the base before the cutting plane with another face. A
  // line in neither the cutting plane nor the base keeps the default role.
  if (origin == line_origin::edge) {
    l.role = line_role::edge;
  } else if (origin == line_origin::plumb) {
    l.role = line_role::plumb;
  } else if (in_alpha && in_base) {
    l.role = line_role::trace;
  } else if (in_alpha && in_face) {
    l.role = line_role::section;
  } else if (in_alpha || in_base) {
    l.role = line_role::pair;
  }
  lines_.push_back(std::move(l));
  return static_cast<int>(lines_.size()) - 1;
}

std::optional<int> exercise::point_at(const vec3& p) const {
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (distance(points_[i].at, p) <= tol_.on) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> exercise::line_along(const vec3& through, const vec3& dir) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const ruled_line& l = lines_[i];
    // Two points near the endless line settle it, so the sense of dir and where either line starts
    // do not matter.
    if (distance_to_line(through, l.through, l.dir) <= tol_.on &&
        distance_to_line(through + dir, l.through, l.dir) <= tol_.on) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

crossing_check exercise::crossing(int l1, int l2) const {
  const ruled_line& a = lines_[static_cast<std::size_t>(l1)];
  const ruled_line& b = lines_[static_cast<std::size_t>(l2)];
  return space_.crossing(a.through, a.dir, b.through, b.dir);
}

// --- the picture ---

void exercise::redraw() {
  // Points and lines enter the scene in the order of points_ and lines_, so a target's indices
  // serve for both. It must be rebuilt after each change to either list, or clicks would resolve
  // against the old picture.
  scene_ = {m_->window, {}, {}};
  for (const known_place& p : points_) scene_.points.push_back(p.px);
  for (ruled_line& l : lines_) {
    const pixel from = m_->to_pixel(l.through), to = m_->to_pixel(l.through + l.dir);
    if (l.origin == line_origin::edge) {
      // The edge, and on along its line to the known points there.
      double lo = 0, hi = 1;
      for (const known_place& p : points_) {
        if (distance_to_line(p.at, l.through, l.dir) > tol_.on) continue;
        // u is the point's place along the edge, 0 to 1 between its ends. A known point at u = 1.5
        // stretches the shown part to 0..1.5, while one at 0.4 changes nothing.
        const double u = dot(p.at - l.through, l.dir) / dot(l.dir, l.dir);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
      }
      l.shown = clip(m_->window, from, to, lo, hi);
    } else {
      // Other lines have no ends: they run on both ways until the window cuts them.
      l.shown = clip(m_->window, from, to, -INFINITY, INFINITY);
    }
    scene_.lines.push_back({from, {to.x - from.x, to.y - from.y}, l.shown});
  }
}

target exercise::resolve(const pixel& at) const {
  return construct::resolve(scene_, at, [&](int a, int b) { return crossing(a, b).kind == crossing_kind::meet; });
}

std::vector<target> exercise::cycle() const {
  // A held point is the starting place for the order; without one it is the last place clicked or
  // entered.
  const pixel from = selected_ >= 0 ? points_[static_cast<std::size_t>(selected_)].px : anchor_;
  return construct::cycle(scene_, from, [&](int a, int b) {
    const crossing_check c = crossing(a, b);
    // True only where the lines meet at a point already known; skew and parallel pairs give false,
    // as does a meeting not yet marked.
    return c.kind == crossing_kind::meet && point_at(c.at).has_value();
  });
}

std::optional<pixel> exercise::where(const target& t) const { return construct::where(scene_, t); }

// --- done ---

void exercise::check_done() {
  if (done_) return;
  // Gathered locally, so polygon_ stays untouched when a vertex or a side is still missing.
  std::vector<int> polygon;
  for (const cut_vertex& k : truth_) {
    const auto p = point_at(k.at);
    if (!p) return;
    polygon.push_back(*p);
  }
  for (std::size_t i = 0; i < truth_.size(); ++i) {
    const vec3& a = truth_[i].at;
    // The remainder closes the polygon: of five vertices, the last, 4, is paired with 0.
    const vec3& b = truth_[(i + 1) % truth_.size()].at;
    const bool drawn = std::any_of(lines_.begin(), lines_.end(), [&](const ruled_line& l) {
      // A side counts when some line runs along it, however far that line goes on. The figure's
      // edges count too, which is why a cutting plane along a face is done from the start.
      return distance_to_line(a, l.through, l.dir) <= tol_.on && distance_to_line(b, l.through, l.dir) <= tol_.on;
    });
    if (!drawn) return;
  }
  done_ = true;
  selected_ = -1;
  focus_ = {};
  polygon_ = polygon;
  std::string chain;
  for (const int p : polygon_) {
    // Each vertex must have its name before it is added to the chain.
    name_used(p);
    chain += name(p);
  }
  page_ = {exercise_template::summary, {chain, count_text(steps()), count_text(hints_)}};
  // The mistake counts follow the chain, the steps and the hints, so they begin at names[3].
  for (const int n : mistakes_) page_.names.push_back(count_text(n));
}

}  // namespace construct
