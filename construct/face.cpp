// The cutting plane is a face's plane: the section is the face itself, narrated in one page
// and hatched.
//
// Depends on: methods.h, space.h.
#include <algorithm>
#include <cmath>

#include "construct/methods.h"
#include "construct/space.h"

namespace construct {

std::optional<int> face_in_plane(const model& m, const plane& alpha, const tolerance& tol) {
  for (std::size_t f = 0; f < m.faces.size(); ++f) {
    const face& fc = m.faces[f];
    const bool all_on = std::all_of(fc.vertices.begin(), fc.vertices.end(), [&](int v) {
      return std::abs(dot(alpha.normal, m.vertices[static_cast<std::size_t>(v)].at) - alpha.offset) <= tol.on;
    });
    if (all_on) return static_cast<int>(f);
  }
  return std::nullopt;
}

void by_face(construction& c) {
  c.open_page(page_template::face_section, {c.face_name(c.out.face)});
  c.hatch();
}

}  // namespace construct
