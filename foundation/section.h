// The steps of a section through three chosen points that both figure programs take alike:
// naming the points A, B, C by height, the two points of the section's trace on the base
// plane, and the hatch of the finished section.
//
// Depends on: found.h, geometry.h (ppx), keyboard.h (the masked section), the graphics
// interface.
#pragma once

#include <span>

#include "foundation/found.h"

namespace found {

// The chosen points in space p3[0..2] by height (y): *im the highest, A (on a tie the later
// one), and *i1 < *i2 the other two, B and C.
void name_abc(const pttype* p3, int* im, int* i1, int* i2);

// The section's trace on the base plane: *px where the line A-B meets it, *p where A-C
// does, each found through the points' base projections. pa: the chosen points, pb: their
// base projections (drawing-window pixels); im, i1, i2 as name_abc gives them.
void section_trace(const point* pa, const point* pb, int im, int i1, int i2, point* px, point* p);

// Hatches the section around the chosen points pa[0..2] (drawing-window pixels): HATCH_FILL
// in LIGHTBLUE flooded from their centroid out to the GREEN outline, in a keyboard-masked
// section. Leaves the hatch as the fill style.
void flood(const point* pa);

// The same hatch filling the polygon with these corners (drawing-window pixels, truncated)
// and nothing outside it, in a keyboard-masked section; its outline in BLACK, for the
// caller to draw the sides. Leaves the hatch as the fill style and BLACK as the colour.
void hatch(std::span<const point> corners);

}  // namespace found
