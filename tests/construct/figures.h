// For the planner's tests: the two figures' models as the programs build them, a chosen
// point from a place in space and a face digit, and the section of a solid by a plane
// computed on its own (a big square in the plane cut down by each face's half-space).
#pragma once

#include <array>
#include <vector>

#include "construct/plan.h"

namespace construct::test {

// The cube program's box: 100 wide and high, 35*sqrt2 deep, drawn from (270, 270).
model cube_model();
// The tetrahedron program's figure: apex 124 high, drawn from (255, 225).
model tetra_model();

// The section's vertices in order around (either way round), from the faces alone.
std::vector<vec3> exact_section(const model& m, const plane& alpha);

// Whether two polygons have the same vertices in the drawing, within `pixels`, in the same
// cyclic order (either direction).
bool same_polygon(const model& m, const std::vector<vec3>& a, const std::vector<vec3>& b, double pixels);

// The planned polygon's vertices in space.
std::vector<vec3> polygon_of(const plan& p);

}  // namespace construct::test
