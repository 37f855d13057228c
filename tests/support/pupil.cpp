// A pupil at the exercise; see pupil.h.
#include "tests/support/pupil.h"

#include <algorithm>
#include <cmath>

#include "construct/narration.h"
#include "construct/space.h"

namespace construct::test {

namespace {

// The pupil's elements are found at the plan's places to this (model units): both are
// computed, never snapped, far closer than a pixel.
constexpr double kNear = 1e-4;

}  // namespace

// Collects likely pixels, then returns the first that the exercise itself resolves to exactly t. A
// pixel on the target is not enough, since something else close by may take the click.
std::optional<pixel> click_point(const exercise& ex, const target& t) {
  std::vector<pixel> tries;
  if (t.kind == target_kind::line) {
    const auto& shown = ex.lines()[static_cast<std::size_t>(t.a)].shown;
    // A line that is not shown has no pixel to click; reach() then goes on to the keyboard.
    if (!shown) return std::nullopt;
    // 65 places from end to end, both ends included, so that points and crossings along the line
    // can spoil some of them without hiding the line.
    for (int i = 0; i <= 64; ++i) {
      const double u = i / 64.0;
      tries.push_back({shown->from.x + u * (shown->to.x - shown->from.x), shown->from.y + u * (shown->to.y - shown->from.y)});
    }
  } else if (const auto at = ex.where(t)) {
    // At it, then around it: a pupil clicks beside a crossing that a point crowds.
    tries.push_back(*at);
    // Two rings of eight pixels, 45 degrees apart, the nearer ring first: with the place itself
    // that makes 17 tries. For r = 3 and k = 2 the try is 3 pixels along y from it.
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

std::optional<outcome> reach(exercise& ex, const target& t) {
  if (const auto p = click_point(ex, t)) return ex.click(*p);
  // The focus may stand on the target already, and a Tab would move it away, so this is asked
  // before the first Tab.
  if (ex.focus() == t) return ex.enter();
  // One round of the cycle, its length taken before the first Tab, bounds the search. When it
  // fails, the focus stays where the last Tab left it.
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

std::optional<int> line_there(const exercise& ex, const vec3& through, const vec3& dir) {
  for (std::size_t i = 0; i < ex.lines().size(); ++i) {
    const ruled_line& l = ex.lines()[i];
    // Two places on the plan's line, through and through + dir, must both lie on the pupil's. One
    // alone would also accept a line that merely crosses there. The two lines may start at
    // different places or run in opposite directions and still match.
    if (distance_to_line(through, l.through, l.dir) <= kNear && distance_to_line(through + dir, l.through, l.dir) <= kNear) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

namespace {

// id indexes the plan's points, while the result indexes the pupil's; the two orders need not
// agree. There is no range check, so a negative id has to be sorted out by the caller, as
// has_result() does.
std::optional<int> point_of(const exercise& ex, const plan& p, int id) {
  return point_there(ex, p.points[static_cast<std::size_t>(id)].at);
}

std::optional<int> line_of(const exercise& ex, const plan& p, int id) {
  const line_def& l = p.lines[static_cast<std::size_t>(id)];
  return line_there(ex, l.through, l.dir);
}

}  // namespace

bool has_result(const exercise& ex, const plan& p, const step& s) {
  // A negative id means that the step yields no such element, so a step with neither a point nor a
  // line counts as having its result.
  return (s.point < 0 || point_of(ex, p, s.point)) && (s.line < 0 || line_of(ex, p, s.line));
}

bool has_inputs(const exercise& ex, const plan& p, const step& s) {
  return std::all_of(s.points.begin(), s.points.end(), [&](int id) { return point_of(ex, p, id).has_value(); }) &&
         std::all_of(s.lines.begin(), s.lines.end(), [&](int id) { return line_of(ex, p, id).has_value(); });
}

std::optional<step_actions> actions_for(const exercise& ex, const plan& p, const step& s) {
  // Everything below dereferences point_of() and line_of() without asking again, which holds
  // because this check has found every input.
  if (!has_inputs(ex, p, s)) return std::nullopt;
  const auto point = [&](int id) { return target{target_kind::point, *point_of(ex, p, id), -1}; };
  step_actions out;
  switch (s.kind) {
    case step_kind::plumb:
      out.targets = {point(s.points[0])};
      out.project = true;
      break;
    case step_kind::join:
    case step_kind::parallel:
    case step_kind::trace:
      out.targets = {point(s.points[0])};
      // The second input is either another point or a line. With points {2, 5} both are taken in
      // that order; with the single point 2 it is followed by the step's first line.
      if (s.points.size() == 2) {
        out.targets.push_back(point(s.points[1]));
      } else {
        out.targets.push_back({target_kind::line, *line_of(ex, p, s.lines[0]), -1});
      }
      break;
    case step_kind::meet: {
      const int a = *line_of(ex, p, s.lines[0]), b = *line_of(ex, p, s.lines[1]);
      out.targets = {{target_kind::crossing, std::min(a, b), std::max(a, b)}};
      break;
    }
    // The result is present but has no targets, which sets these steps apart from one whose input
    // is missing.
    case step_kind::hatch:
    case step_kind::note:
    case step_kind::beyond:
      break;
  }
  return out;
}

// The targets are worked out once, before the first action. If a later one cannot be reached the
// result is empty, though ex keeps what the earlier ones did. A step without actions gives an
// empty result too.
std::vector<outcome> take_step(exercise& ex, const plan& p, const step& s) {
  const std::optional<step_actions> actions = actions_for(ex, p, s);
  if (!actions) return {};
  std::vector<outcome> out;
  for (const target& t : actions->targets) {
    const auto o = reach(ex, t);
    if (!o) return {};
    out.push_back(*o);
  }
  // The projection comes last because the point it starts from has to be taken first.
  if (actions->project) out.push_back(ex.project());
  return out;
}

namespace {

// Whether text is `min` ... `max` point names one after the other.
bool names_in_a_row(const std::string& text, int min, int max) {
  static const std::vector<std::string> names = slot_values(exercise_slot::point);
  if (text.empty()) return min <= 0;
  if (max == 0) return false;
  // Every name that fits the start is tried, not just the first, because one name may begin
  // another: were A and A1 both names, "A1B" would fail after A and pass after A1. Each level
  // lowers min and max by one, so max ends the recursion.
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
    return text.compare(0, n.size(), n) == 0 && names_in_a_row(text.substr(n.size()), min - 1, max - 1);
  });
}

bool one_of(const std::vector<std::string>& values, const std::string& v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// A line's phrase: its noun in the case, then two names, or "через т." and a name, or (an
// edge) its two faces.
bool line_phrase_of(const std::string& v, grammatical_case c) {
  static const std::vector<std::string> faces = slot_values(slot::face);
  // Phrases made with an empty name leave just the noun and what surrounds it, which serves as the
  // prefix to look for.
  const std::string line = line_phrase(false, "", c), edge = line_phrase(true, "", c);
  if (v.compare(0, line.size(), line) == 0) {
    const std::string rest = v.substr(line.size()), through = "через т. ";
    if (rest.compare(0, through.size(), through) == 0) return names_in_a_row(rest.substr(through.size()), 1, 1);
    return names_in_a_row(rest, 2, 2);
  }
  if (v.compare(0, edge.size(), edge) != 0) return false;
  const std::string rest = v.substr(edge.size());
  for (const std::string& f : faces) {
    for (const std::string& g : faces) {
      if (rest == f + " и " + g + " граней") return true;
    }
  }
  // An edge that is not named by its faces must be named by exactly two points.
  return names_in_a_row(rest, 2, 2);
}

bool holds(exercise_slot s, const std::string& v) {
  switch (s) {
    case exercise_slot::point: return names_in_a_row(v, 1, 1);
    case exercise_slot::line: return names_in_a_row(v, 2, 2);
    case exercise_slot::line_nom: return line_phrase_of(v, grammatical_case::nominative);
    case exercise_slot::line_dat: return line_phrase_of(v, grammatical_case::dative);
    case exercise_slot::plane: return one_of(slot_values(s), v);
    case exercise_slot::chain: return names_in_a_row(v, 3, 6);
    case exercise_slot::count:
      // One to four digits, or the capped form: "0" and "9999" pass, "10000" and an empty string
      // do not.
      return v == "9999+" || (!v.empty() && v.size() <= 4 && std::all_of(v.begin(), v.end(), [](char c) {
                                return c >= '0' && c <= '9';
                              }));
  }
  return false;
}

}  // namespace

std::string page_fault(const exercise_page& p) {
  const exercise_text& t = text_of(p.id);
  const std::string at = "template " + std::to_string(static_cast<int>(p.id)) + ": ";
  // Equal sizes keep t.slots[i] in range in the loop below, which reports the first bad name and
  // stops.
  if (p.names.size() != t.slots.size()) return at + "the wrong number of names";
  for (std::size_t i = 0; i < p.names.size(); ++i) {
    if (!holds(t.slots[i], p.names[i])) return at + "\"" + p.names[i] + "\" is not a value of its slot";
  }
  return "";
}

}  // namespace construct::test
