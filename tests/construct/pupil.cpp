// A pupil at the exercise; see pupil.h.
#include "tests/construct/pupil.h"

#include <algorithm>
#include <cmath>

#include "construct/space.h"

namespace construct::test {

namespace {

// The pupil's elements are found at the plan's places to this (model units): both are
// computed, never snapped, far closer than a pixel.
constexpr double kNear = 1e-4;

}  // namespace

// Gives the first place tried that the exercise itself resolves to t, so a click there cannot land
// on a neighbour; nothing when t has no place or something else answers at every try.
std::optional<pixel> click_point(const exercise& ex, const target& t) {
  std::vector<pixel> tries;
  if (t.kind == target_kind::line) {
    const auto& shown = ex.lines()[static_cast<std::size_t>(t.a)].shown;
    if (!shown) return std::nullopt;
    // 65 places from end to end, since part of the line may answer as another target.
    for (int i = 0; i <= 64; ++i) {
      const double u = i / 64.0;
      tries.push_back({shown->from.x + u * (shown->to.x - shown->from.x), shown->from.y + u * (shown->to.y - shown->from.y)});
    }
  } else if (const auto at = ex.where(t)) {
    // At it, then around it: a pupil clicks beside a crossing that a point crowds.
    tries.push_back(*at);
    // Eight directions 45 degrees apart, the nearer ring first: with r = 3 and k = 2 the try is 3
    // pixels along y.
    for (const double r : {3.0, 5.0}) {
      for (int k = 0; k < 8; ++k) {
        const double a = k * std::acos(-1.0) / 4;
        tries.push_back({at->x + r * std::cos(a), at->y + r * std::sin(a)});
      }
    }
  }
  for (const pixel& p : tries) {
    if (ex.resolve(p) == t) return p;
  }
  return std::nullopt;
}

// The mouse comes first, then the keyboard for a target no click gets. On failure nothing is
// entered, but the focus may have moved.
std::optional<outcome> reach(exercise& ex, const target& t) {
  if (const auto p = click_point(ex, t)) return ex.click(*p);
  // Asked before any tab, which would move the focus off a target it already stands on.
  if (ex.focus() == t) return ex.enter();
  const std::size_t n = ex.cycle().size();
  for (std::size_t i = 0; i < n; ++i) {
    ex.tab();
    if (ex.focus() == t) return ex.enter();
  }
  return std::nullopt;
}

std::optional<int> point_there(const exercise& ex, const vec3& at) {
  for (std::size_t i = 0; i < ex.points().size(); ++i) {
    if (distance(ex.points()[i].at, at) <= kNear) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Two places on the sought line must both lie on the ruled one, so the length and sense of dir do
// not matter: a line along x through the origin matches through (5, 0, 0) with dir (-2, 0, 0). A
// zero dir would test one place only.
std::optional<int> line_there(const exercise& ex, const vec3& through, const vec3& dir) {
  for (std::size_t i = 0; i < ex.lines().size(); ++i) {
    const ruled_line& l = ex.lines()[i];
    if (distance_to_line(through, l.through, l.dir) <= kNear && distance_to_line(through + dir, l.through, l.dir) <= kNear) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

namespace {

// The plan and the exercise number their points separately, so an id is carried over by its place
// in space. It must not be negative.
std::optional<int> point_of(const exercise& ex, const plan& p, int id) {
  return point_there(ex, p.points[static_cast<std::size_t>(id)].at);
}

std::optional<int> line_of(const exercise& ex, const plan& p, int id) {
  const line_def& l = p.lines[static_cast<std::size_t>(id)];
  return line_there(ex, l.through, l.dir);
}

}  // namespace

// A negative id means the step yields no such thing; a step yielding neither passes at once.
bool has_result(const exercise& ex, const plan& p, const step& s) {
  return (s.point < 0 || point_of(ex, p, s.point)) && (s.line < 0 || line_of(ex, p, s.line));
}

bool has_inputs(const exercise& ex, const plan& p, const step& s) {
  return std::all_of(s.points.begin(), s.points.end(), [&](int id) { return point_of(ex, p, id).has_value(); }) &&
         std::all_of(s.lines.begin(), s.lines.end(), [&](int id) { return line_of(ex, p, id).has_value(); });
}

// The outcomes come in the order of the acts. An empty answer does not mean an untouched exercise:
// the first act may be done before the second fails.
std::vector<outcome> take_step(exercise& ex, const plan& p, const step& s) {
  if (!has_inputs(ex, p, s)) return {};
  std::vector<outcome> out;
  const auto act = [&](const target& t) {
    const auto o = reach(ex, t);
    if (o) out.push_back(*o);
    return o.has_value();
  };
  // The dereference relies on has_inputs having found every id in s.points.
  const auto point = [&](int id) { return target{target_kind::point, *point_of(ex, p, id), -1}; };
  switch (s.kind) {
    case step_kind::plumb:
      if (!act(point(s.points[0]))) return {};
      // project takes no argument, so the point has to be picked just before it.
      out.push_back(ex.project());
      break;
    case step_kind::join:
    case step_kind::parallel:
    case step_kind::trace:
      if (!act(point(s.points[0]))) return {};
      // A trace comes in both shapes: through two points, or through one point parallel to a line.
      if (s.points.size() == 2) {
        if (!act(point(s.points[1]))) return {};
      } else if (!act({target_kind::line, *line_of(ex, p, s.lines[0]), -1})) {
        return {};
      }
      break;
    case step_kind::meet: {
      const int a = *line_of(ex, p, s.lines[0]), b = *line_of(ex, p, s.lines[1]);
      if (!act({target_kind::crossing, std::min(a, b), std::max(a, b)})) return {};
      break;
    }
    case step_kind::hatch:
      break;
  }
  return out;
}

}  // namespace construct::test
