// How near counts as the same for the planner: one policy, in the model's units, that the
// planner takes with the figure and the tests take from the same place. The pixel bands of
// the drawing (how far off an edge a pupil's tip is still taken in) are the programs' own.
//
// Depends on: model.h.
#pragma once

#include "construct/model.h"

namespace construct {

struct tolerance {
  // Chosen points nearer than this are one point; a third point this near the line of the
  // other two is on it; a chosen point this near its face is put onto it. About a pixel.
  double same = 0.5;
  // A point this near a point, line or plane lies on it (section vertices, level points,
  // the figure's vertices met again).
  double on = 0;
  // Two lines that pass this near each other cross.
  double meet = 0;
  // Directions are parallel when the sine of their angle is at most this (no unit: an angle).
  double parallel_sine = 1e-9;
};

// The policy for a figure: `on` a millionth of its size (its widest span between two
// vertices, at least 1), `meet` ten times that.
tolerance tolerance_for(const model& m);

}  // namespace construct
