// The exercise drawn afresh after each of the pupil's actions, in the lesson's style: the
// figure, the edges extended in WHITE centre lines to the points found on their lines, the
// pupil's lines across the drawing in the colours of their part in the section (dashed on
// a hidden face), the chosen points' marks in their faces' colours and the constructed
// points' in WHITE, an arrow toward a point beyond the drawing, the labels on their boxes;
// the selected point ringed in YELLOW, the focus of Tab in LIGHTRED; the two lines of a
// refused skew crossing with a plane of each, in LIGHTCYAN and LIGHTGREEN; once the
// section is built, its hatch under the labels. And the line of keys above the drawing.
//
// Depends on: exercise.h, lesson_draw.h, lesson.h (the figure), geometry.h (pline,
// lssnline), the planner's exercise drawing, the graphics interface.
#include <cstdint>
#include <vector>

#include "construct/exercise_drawing.h"
#include "foundation/exercise.h"
#include "foundation/geometry.h"
#include "foundation/lesson.h"
#include "foundation/lesson_draw.h"

namespace found {

namespace {

constexpr int kSelected = 5, kFocus = 4, kMark = 2;
constexpr int kSkewColour[2] = {LIGHTCYAN, LIGHTGREEN};

bool apart(const construct::pixel& a, const construct::pixel& b) {
  return dl(a.x, a.y, b.x, b.y) > construct::kSamePixel;
}

void drawing_window() {
  setviewport(4, 10, 630, 350, 1);
  clearviewport();
  setviewport(0, 0, 639, 479, 1);
  setcolor(RED);
  rectangle(4, 10, 630, 350);
  setviewport(4, 10, 630, 350, 1);
}

// An edge's line beyond the edge, on to the known points there.
void extensions(const construct::exercise& ex, const construct::ruled_line& l) {
  const construct::pixel a = ex.points()[static_cast<std::size_t>(l.a)].px;
  const construct::pixel b = ex.points()[static_cast<std::size_t>(l.b)].px;
  if (apart(l.shown->from, a)) lssnline(px_of(a), l.shown->from.x, l.shown->from.y);
  if (apart(l.shown->to, b)) lssnline(px_of(b), l.shown->to.x, l.shown->to.y);
}

void segment_of(const construct::ruled_line& l) { pline(px_of(l.shown->from), px_of(l.shown->to)); }

void plane_outline(const construct::exercise& ex, int plane, int colour) {
  if (plane < 0) return;
  const std::vector<construct::pixel> corners = construct::plane_patch(ex, plane);
  setcolor(colour);
  setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
  for (std::size_t i = 0; i < corners.size(); ++i) pline(px_of(corners[i]), px_of(corners[(i + 1) % corners.size()]));
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void ring(const construct::pixel& at, int radius, int colour) {
  setcolor(colour);
  circle(trunc_int(at.x), trunc_int(at.y), radius);
}

void focus(const construct::exercise& ex) {
  const construct::target& t = ex.focus();
  if (t.kind == construct::target_kind::none) return;
  if (t.kind == construct::target_kind::line) {
    setcolor(LIGHTRED);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    segment_of(ex.lines()[static_cast<std::size_t>(t.a)]);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    return;
  }
  const std::optional<construct::pixel> at = ex.where(t);
  if (!at) return;
  const int x = trunc_int(at->x), y = trunc_int(at->y);
  setcolor(LIGHTRED);
  rectangle(x - kFocus, y - kFocus, x + kFocus, y + kFocus);
}

}  // namespace

void draw_exercise(const construct::exercise& ex, const exercise_view& v) {
  const construct::model& m = ex.figure();
  drawing_window();
  setcolor(WHITE);
  lesson_fig.draw_figure();
  for (const construct::ruled_line& l : ex.lines()) {
    if (!l.shown) continue;
    if (l.origin == construct::line_origin::edge) {
      extensions(ex, l);
      continue;
    }
    coloured_line(px_of(l.shown->from), px_of(l.shown->to), colour_of(l.role), on_hidden_face(l.through, l.dir));
  }
  for (std::size_t k = 0; k < 2; ++k) {
    if (v.skew[k] >= 0) plane_outline(ex, construct::planes_apart(ex, v.skew[0], v.skew[1])[k], kSkewColour[k]);
  }
  if (ex.done()) {
    std::vector<construct::vec3> corners;
    for (const int p : ex.polygon()) corners.push_back(ex.points()[static_cast<std::size_t>(p)].at);
    hatch_section(corners, v.thin);
  }
  for (std::size_t i = 0; i < ex.points().size(); ++i) {
    const construct::known_place& p = ex.points()[i];
    if (!construct::marked(ex, i)) continue;
    if (!m.window.contains(p.px)) {
      if (!p.name.empty()) draw_arrow(p.px);
      continue;
    }
    ring(p.px, kMark, i < v.chosen_colour.size() ? v.chosen_colour[i] : WHITE);
  }
  for (const construct::label& l : construct::exercise_labels(ex, lesson_fig.figure_letters)) draw_label(l);
  if (ex.selected() >= 0) ring(ex.points()[static_cast<std::size_t>(ex.selected())].px, kSelected, YELLOW);
  focus(ex);
  for (std::size_t k = 0; k < 2; ++k) {
    if (v.skew[k] < 0) continue;
    setcolor(kSkewColour[k]);
    segment_of(ex.lines()[static_cast<std::size_t>(v.skew[k])]);
  }
}

void key_line(std::span<const key_name> keys) {
  setviewport(0, 0, 639, 9, 1);
  clearviewport();
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  int x = 4;
  for (const key_name& k : keys) {
    setcolor(YELLOW);
    outtextxy(x, 1, k.key);
    x += textwidth(k.key);
    setcolor(LIGHTGRAY);
    outtextxy(x, 1, "-");
    x += textwidth("-");
    outtextxy(x, 1, k.does);
    x += textwidth(k.does) + textwidth("  ");
  }
  setviewport(4, 10, 630, 350, 1);
}

}  // namespace found
