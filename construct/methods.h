// The planner's construction methods, one file each over the kernel (kernel.h). Each takes
// a fresh attempt and carries it to the hatch, or says it got stuck.
//
// Depends on: kernel.h.
#pragma once

#include <cstddef>
#include <optional>

#include "construct/kernel.h"

namespace construct {

// trace.cpp: the plumb lines, the trace from pairs of chosen points, then face by face from
// the trace; false when the trace's points are not there (or, when strict, off the window)
// or the faces get stuck.
bool by_trace(construction& c);

// parallel.cpp: all three points at one height: the lines parallel to the base edges.
void by_parallels(construction& c);

// face.cpp: the face (model faces) whose plane is the cutting plane, if there is one; the
// section is then that face.
std::optional<int> face_in_plane(const model& m, const plane& alpha, const tolerance& tol);
void by_face(construction& c);

// internal.cpp: the plumb lines, then every section point by internal projection, then the
// sides face by face; false when a point cannot be found so.
bool by_internal_projection(construction& c);
// Cut vertex k by internal projection (the faces' way out when stuck).
bool internal_point(construction& c, std::size_t k);

}  // namespace construct
