// The labels and the planes of exercise mode's drawing; see exercise_drawing.h.
//
// Depends on: exercise_drawing.h, space.h.
#include "construct/exercise_drawing.h"

#include <algorithm>

#include "construct/space.h"

namespace construct {

// Labels are placed in a second pass, after every mark inside the window has been kept clear; in a
// single pass an early label could cover the mark of a later point. Each label carries the point's
// index in points().
std::vector<label> exercise_labels(const exercise& ex, std::span<const box> fixed) {
  const model& m = ex.figure();
  label_placer placer(m, fixed);
  for (std::size_t i = 0; i < ex.points().size(); ++i) {
    if (marked(ex, i) && m.window.contains(ex.points()[i].px)) placer.keep_clear(ex.points()[i].px);
  }
  for (std::size_t i = 0; i < ex.points().size(); ++i) {
    const known_place& p = ex.points()[i];
    // The index test keeps the label of a chosen point that stands on a named vertex; without it
    // the point would lose its letter.
    const bool figure_names_it =
        p.vertex >= 0 && i >= kChosenPoints && !m.vertices[static_cast<std::size_t>(p.vertex)].name.empty();
    if (p.name.empty() || figure_names_it) continue;
    placer.place(static_cast<int>(i), p.name, m.window.contains(p.px) ? p.px : arrow_to(m, p.px).tail);
  }
  return placer.labels();
}

std::array<int, 2> planes_apart(const exercise& ex, int l1, int l2) {
  // Not symmetric: it looks for the first plane of a missing from b's list, so it runs once each
  // way. Lists {0, 2} and {2, 5} give 0 and 5. The result is -1 also when every plane of a holds b
  // too.
  const auto apart = [&](int a, int b) {
    const std::vector<int>& mine = ex.lines()[static_cast<std::size_t>(a)].planes;
    const std::vector<int>& other = ex.lines()[static_cast<std::size_t>(b)].planes;
    const auto it = std::find_if(mine.begin(), mine.end(),
                                 [&](int w) { return std::find(other.begin(), other.end(), w) == other.end(); });
    return it == mine.end() ? -1 : *it;
  };
  return {apart(l1, l2), apart(l2, l1)};
}

std::vector<pixel> plane_patch(const exercise& ex, int plane) {
  const model& m = ex.figure();
  const work_plane& w = ex.planes()[static_cast<std::size_t>(plane)];
  std::vector<vec3> corners;
  switch (w.kind) {
    case plane_kind::face:
      for (const int v : m.faces[static_cast<std::size_t>(w.face)].vertices) {
        corners.push_back(m.vertices[static_cast<std::size_t>(v)].at);
      }
      break;
    case plane_kind::cutting:
      // Relies on points() opening with the three chosen points, which span the cutting plane.
      for (std::size_t i = 0; i < kChosenPoints; ++i) corners.push_back(ex.points()[i].at);
      break;
    case plane_kind::vertical: {
      double top = 0;
      for (const known_point& v : m.vertices) top = std::max(top, v.at.y);
      const edge& e = ex.edges()[static_cast<std::size_t>(w.edge)];
      vec3 a = m.vertices[static_cast<std::size_t>(e.a)].at, b = m.vertices[static_cast<std::size_t>(e.b)].at;
      // Both ends of an upright edge share one foot, so the patch would shrink to a line; b is
      // moved to a chosen point the plane holds.
      if (std::abs(a.x - b.x) + std::abs(a.z - b.z) <= tolerance_for(m).on) {
        // An upright edge: the plane holds a chosen point off it.
        for (std::size_t i = 0; i < kChosenPoints; ++i) {
          const std::vector<int>& on = ex.points()[i].planes;
          if (std::find(on.begin(), on.end(), plane) != on.end()) b = ex.points()[i].at;
        }
      }
      // Only x and z of a and b count here, so the height of a chosen point put in b has no
      // effect. The corners run around the rectangle: a = (0,0,0), b = (4,0,0) and top = 6 give
      // (0,0,0), (4,0,0), (4,6,0), (0,6,0).
      corners = {{a.x, 0, a.z}, {b.x, 0, b.z}, {b.x, top, b.z}, {a.x, top, a.z}};
      break;
    }
  }
  std::vector<pixel> out;
  for (const vec3& c : corners) out.push_back(m.to_pixel(c));
  return out;
}

}  // namespace construct
