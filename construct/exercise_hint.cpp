// The hint: the first step of lesson mode's plan whose result the pupil's construction
// still lacks (a point at its place, a line along its line), taken as the pupil's tool
// would take it, from the pupil's points and lines at the plan's places.
//
// Depends on: exercise.h.
#include <stdexcept>

#include "construct/exercise.h"

namespace construct {

outcome exercise::hint() {
  if (done_) return {happened::finished, {}, {}, {}};
  selected_ = -1;
  const auto point = [&](int id) { return point_at(plan_.points[static_cast<std::size_t>(id)].at); };
  const auto line = [&](int id) {
    const line_def& d = plan_.lines[static_cast<std::size_t>(id)];
    return line_along(d.through, d.dir);
  };
  const auto known = [](const std::optional<int>& id) {
    if (!id) throw std::logic_error("exercise: a hint's input is not in the construction");
    return *id;
  };
  for (const step& s : plan_.steps) {
    const bool has_point = s.point < 0 || point(s.point), has_line = s.line < 0 || line(s.line);
    // The hatch, a page alone and an arrow to a point beyond the drawing yield nothing.
    const bool yields = s.kind != step_kind::hatch && s.kind != step_kind::note && s.kind != step_kind::beyond;
    if (!yields || (has_point && has_line)) continue;
    switch (s.kind) {
      case step_kind::plumb:
        return plumb(known(point(s.points[0])), true);
      case step_kind::join:
      case step_kind::parallel:
      case step_kind::trace:
        if (s.points.size() == 2) return join(known(point(s.points[0])), known(point(s.points[1])), true);
        return parallel(known(point(s.points[0])), known(line(s.lines[0])), true);
      case step_kind::meet:
        return mark(known(line(s.lines[0])), known(line(s.lines[1])), true);
      case step_kind::hatch:
      case step_kind::note:
      case step_kind::beyond:
        break;
    }
  }
  throw std::logic_error("exercise: the plan is carried out but the section is not done");
}

}  // namespace construct
