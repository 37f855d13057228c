// The hatch of a finished section, the same in both figure programs: HATCH_FILL in
// LIGHTBLUE flooded out to the section's GREEN outline from the centroid of the three
// chosen points, in a keyboard-masked section.
//
// Depends on: found.h, keyboard.h (the masked section), the graphics interface.
#pragma once

#include "foundation/found.h"

namespace found {

// Hatches the section around the three chosen points pa[0..2] (drawing-window pixels).
// Leaves the hatch as the fill style.
void flood(const point* pa);

}  // namespace found
