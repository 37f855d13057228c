// The lesson's drawing style; see lesson_draw.h.
//
// Depends on: lesson_draw.h, lesson.h, geometry.h (pline), section.h (the hatch), the
// planner (its arrows, the faces' planes, vector arithmetic), the graphics interface.
#include "foundation/lesson_draw.h"

#include <cstdint>
#include <vector>

#include "construct/solid.h"
#include "construct/space.h"
#include "foundation/geometry.h"
#include "foundation/lesson.h"
#include "foundation/section.h"

namespace found {

int colour_of(construct::line_role role) {
  switch (role) {
    case construct::line_role::plumb:
    case construct::line_role::pair:
      return CYAN;
    case construct::line_role::trace:
      return YELLOW;
    case construct::line_role::section:
      return GREEN;
    case construct::line_role::auxiliary:
      return LIGHTMAGENTA;
    case construct::line_role::edge:
      return WHITE;
  }
  // Reached only by a value outside the cases above, which is then drawn like an edge.
  return WHITE;
}

void coloured_line(point from, point to, int colour, bool hidden) {
  setcolor(colour);
  // The line style is shared graphics state, so a dashed line sets it back to solid afterwards;
  // otherwise whatever is drawn next would come out dashed too.
  if (hidden) setlinestyle(CENTER_LINE, 0, NORM_WIDTH);
  pline(from, to);
  if (hidden) setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void draw_label(const construct::label& l) {
  const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
  const construct::box& b = l.back;
  const pointtype back[4] = {{i16(b.left), i16(b.top)}, {i16(b.right), i16(b.top)},
                             {i16(b.right), i16(b.bottom)}, {i16(b.left), i16(b.bottom)}};
  // fillpoly outlines in the current colour and fills with the fill style, so both are set to
  // BLACK before the text goes on top.
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, BLACK);
  fillpoly(4, back);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  outtextxy(l.x, l.y, l.text.c_str());
}

void draw_arrow(const construct::pixel& beyond) {
  const construct::arrow a = construct::arrow_to(lesson_fig.model(), beyond);
  const double ux = (a.tip.x - a.tail.x) / 12, uy = (a.tip.y - a.tail.y) / 12;
  setcolor(LIGHTRED);
  pline(px_of(a.tail), px_of(a.tip));
  // The barbs scale with the shaft: from tail (0,0) to tip (12,0), ux is 1 and uy 0, so they end
  // at (7,-3) and (7,3).
  for (const double side : {1.0, -1.0}) {
    const point barb{a.tip.x - 5 * ux + side * 3 * uy, a.tip.y - 5 * uy - side * 3 * ux};
    pline(px_of(a.tip), barb);
  }
}

bool on_hidden_face(const construct::vec3& through, const construct::vec3& dir) {
  const construct::model& m = lesson_fig.model();
  return construct::on_hidden_plane(m, through, dir, construct::tolerance_for(m).on);
}

void hatch_section(std::span<const construct::vec3> corners, bool thin) {
  const construct::model& m = lesson_fig.model();
  std::vector<point> px;
  for (const construct::vec3& c : corners) px.push_back(px_of(m.to_pixel(c)));
  if (!thin) hatch(px);
  for (std::size_t i = 0; i < px.size(); ++i) {
    // The modulo closes the outline: with four corners, the last side runs from corner 3 to corner
    // 0. The hidden test takes the corners in space, the drawing their pixels.
    const std::size_t j = (i + 1) % px.size();
    coloured_line(px[i], px[j], GREEN, on_hidden_face(corners[i], corners[j] - corners[i]));
  }
  // draw_figure uses the colour already set, and comes last so that the edges lie over the hatch
  // and the green sides.
  setcolor(WHITE);
  lesson_fig.draw_figure();
}

}  // namespace found
