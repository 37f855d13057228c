// The lesson's drawing style, shared by lesson mode's construction and exercise mode: the
// lines' colours by their part in the section (dashed on a face the drawing shows from
// behind), the labels on their boxes, the arrow toward a point beyond the drawing and the
// section hatched from its polygon. Internal to the lesson modules.
//
// Depends on: lesson.h (the figure's model and drawing), geometry.h, section.h, the planner's
// labels, the graphics interface.
#pragma once

#include <span>

#include "construct/labels.h"
#include "construct/plan.h"
#include "foundation/found.h"

namespace found {

inline point px_of(const construct::pixel& p) { return {p.x, p.y}; }

// The colour of a line by its part: plumb lines and pairs' lines CYAN, the trace YELLOW,
// the lines in the faces GREEN, the auxiliary lines of internal projection LIGHTMAGENTA.
int colour_of(construct::line_role role);

// A line in a colour, dashed as the figure's hidden edges when it lies on a hidden face.
void coloured_line(point from, point to, int colour, bool hidden);

// A label: its box in the background colour, its text in WHITE in the 8x8 font.
void draw_label(const construct::label& l);

// An arrow at the window's edge toward a point beyond it: a shaft and two barbs, LIGHTRED.
void draw_arrow(const construct::pixel& beyond);

// Whether the line through + s dir lies on a face the drawing shows from behind (and on
// none it shows).
bool on_hidden_face(const construct::vec3& through, const construct::vec3& dir);

// The section with these corners (in order around) hatched, or outlined only when thin;
// its sides in GREEN (dashed on hidden faces), then the figure drawn again over it in WHITE.
void hatch_section(std::span<const construct::vec3> corners, bool thin);

}  // namespace found
