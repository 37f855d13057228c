// The lesson drawing's pixel bands, in drawing-window pixels: how near counts on the
// screen, apart from the planner's tolerance policy in the model's units (tolerance.h).
//
// Depends on: nothing.
#pragma once

namespace construct {

// A pupil's tip this near a face's outline is put onto the outline.
inline constexpr double kSnapPx = 2;
// A tip outside the snapping band but this near the outline just missed the face (its page
// says so); farther off it is not on that face at all.
inline constexpr double kNearMissPx = 6;
// A point nearer than this to one chosen before (in space: the figures' units are about a
// pixel) is taken for the same point. The planner's own `same` is far smaller; but two points
// that near leave no third off their line by its measure that a pupil could point at.
inline constexpr double kApartPx = 4;
// A section narrower than the hatch's 4-pixel cell is outlined, not hatched.
inline constexpr double kThinPx = 4;

}  // namespace construct
