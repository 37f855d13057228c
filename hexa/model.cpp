// The cube in the planner's terms; see model.h.
//
// Depends on: model.h, the planner's model.
#include "hexa/model.h"

#include <cmath>

namespace hexa {

const construct::model& cube_model() {
  static const construct::model figure = [] {
    const double side = 100, depth = 35 * std::sqrt(2.0);  // the receding edges, in space
    const double r = 1 / std::sqrt(2.0);
    const construct::projection to_pixel{{270, 270}, {1, 0}, {0, -1}, {r, -r}};
    const std::array<construct::vec3, 8> corners = {{
        {0, side, 0}, {side, side, 0}, {side, side, depth}, {0, side, depth},
        {0, 0, 0}, {side, 0, 0}, {side, 0, depth}, {0, 0, depth},
    }};
    return construct::cube(corners, to_pixel, {0, 0, 626, 340});
  }();
  return figure;
}

}  // namespace hexa
