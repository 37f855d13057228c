// Where a pupil's tip puts a point in a lesson: on the face its digit names, inside the
// face's outline in the drawing or within the snapping band of it (kSnapPx, measured across
// every edge whatever its slope, and put onto the outline), lifted into space on the face's
// plane. The point is judged at once: off its face, just outside the band, or on a point
// chosen before (or nearly), it is refused.
//
// Depends on: model.h, bands.h.
#pragma once

#include <span>

#include "construct/model.h"

namespace construct {

enum class verdict {
  taken,
  off_face,    // not on the face that digit names (or no face has that digit)
  near_miss,   // outside the snapping band, but within kNearMissPx of the face's outline
  same_point,  // on an earlier point, or nearer it than kApartPx
  collinear,   // a third point on the line of the other two (choice.h)
  unbuilt,     // a third point that gives a plane, but no ruler construction of its section (choice.h)
};

struct placing {
  verdict why = verdict::taken;
  vec3 at;           // taken: the point in space, on its face
  pixel px;          // taken: its pixel (the tip, or where the band put it)
  int same_as = -1;  // same_point: the earlier point (index into earlier)
};

placing place_tip(const model& m, int digit, const pixel& tip, std::span<const vec3> earlier);

}  // namespace construct
