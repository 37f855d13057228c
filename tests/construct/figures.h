// For the planner's tests: the two figures' models as the programs build them, the plan
// with the figure's own tolerance policy, and the section of a solid by a plane computed on
// its own (a big square in the plane cut down by each face's half-space).
#pragma once

#include <array>
#include <vector>

#include "construct/plan.h"
#include "hexa/model.h"
#include "pyra/model.h"

namespace construct::test {

using hexa::cube_model;
using pyra::tetra_model;

// The plan as the programs make it: with the figure's tolerance policy.
inline plan plan_of(const model& m, const std::array<face_point, 3>& chosen) {
  return make_plan(m, chosen, tolerance_for(m));
}

// The section's vertices in order around (either way round), from the faces alone.
std::vector<vec3> exact_section(const model& m, const plane& alpha);

// Whether two polygons have the same vertices in the drawing, within `pixels`, in the same
// cyclic order (either direction).
bool same_polygon(const model& m, const std::vector<vec3>& a, const std::vector<vec3>& b, double pixels);

// The planned polygon's vertices in space.
std::vector<vec3> polygon_of(const plan& p);

}  // namespace construct::test
