// The cube as the construction planner sees it: the program's box, its projection and the
// drawing window in the planner's terms. A library of its own, so that the planner's tests
// take the program's own figure.
//
// Depends on: construct/model.h.
#pragma once

#include "construct/model.h"

namespace hexa {

// The box 100 wide and high and 35*sqrt2 deep, drawn from (270, 270) as kub draws it.
const construct::model& cube_model();

}  // namespace hexa
