// The tetrahedron in the planner's terms; see model.h.
//
// Depends on: model.h, the planner's model.
#include "pyra/model.h"

#include <cmath>

namespace pyra {

const construct::model& tetra_model() {
  static const construct::model figure = [] {
    const double r = 1 / std::sqrt(2.0), r2 = std::sqrt(2.0);
    const construct::projection to_pixel{{255, 225}, {1, 0}, {0, -1}, {r, -r}};
    // The apex over O (331, 239) at the height 124; the base vertices right back, front,
    // left back at (435, 225), (290, 280), (255, 225).
    return construct::tetrahedron({90, 124, -14 * r2}, {{{180, 0, 0}, {90, 0, -55 * r2}, {0, 0, 0}}},
                                  to_pixel, {0, 0, 626, 340});
  }();
  return figure;
}

const construct::box figure_letters[2] = {{332, 105, 341, 114}, {332, 242, 341, 251}};

}  // namespace pyra
