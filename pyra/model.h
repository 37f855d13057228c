// The tetrahedron as the construction planner sees it: the program's figure, its projection
// and the drawing window in the planner's terms, and where its drawing writes the letters S
// and O. A library of its own, so that the planner's tests take the program's own figure.
//
// Depends on: construct/model.h, construct/labels.h (box).
#pragma once

#include "construct/labels.h"
#include "construct/model.h"

namespace pyra {

// The apex 124 high over O, drawn from (255, 225) as tetr draws it.
const construct::model& tetra_model();

// tetr writes S at (333, 106) and O at (333, 243), each 8x8: their boxes, with a pixel around.
extern const construct::box figure_letters[2];

}  // namespace pyra
