// The tetrahedron as the construction planner sees it: the program's figure, its projection
// and the drawing window in the planner's terms. A library of its own, so that the
// planner's tests take the program's own figure.
//
// Depends on: construct/model.h.
#pragma once

#include "construct/model.h"

namespace pyra {

// The apex 124 high over O, drawn from (255, 225) as tetr draws it.
const construct::model& tetra_model();

}  // namespace pyra
