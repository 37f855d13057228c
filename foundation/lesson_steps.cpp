// The planner's construction drawn as the preset tasks draw theirs: each step's page in the
// text panel, the plumb lines and the pairs' lines in CYAN, the trace in YELLOW, the lines
// in the faces in GREEN, every line dashed on a face the drawing shows from behind, base edges
// extended in WHITE centre lines, the auxiliary lines of internal projection in
// LIGHTMAGENTA, an arrow at the window's edge toward a point beyond it, the presets' pauses
// between them; at the end the section hatched from its polygon (outlined only when thin),
// the figure redrawn over it and every label on top. Each label stands on a box of the
// background colour where the planner's placement puts it. Each page, in its parts, ends
// once its drawing is done (lesson_pages.cpp).
//
// Depends on: lesson.h, lesson_draw.h (the lesson's colours, labels, arrows and hatch),
// geometry.h (lssnline, dl), cursor.h (icon2), panel.h, the planner (its labels and pages),
// the graphics and DOS interfaces.
#include <string>
#include <vector>

#include "foundation/cursor.h"
#include "foundation/geometry.h"
#include "foundation/lesson.h"
#include "foundation/lesson_draw.h"
#include "foundation/panel.h"

namespace found {

namespace {

constexpr unsigned kAfterLetters = 500, kAfterLine = 800, kAfterEnd = 1500;

void draw_line(const construct::line_def& l) {
  const point from = px_of(l.from), to = px_of(l.to);
  if (l.role == construct::line_role::edge) {
    lssnline(from, to.x, to.y);
    return;
  }
  coloured_line(from, to, colour_of(l.role), on_hidden_face(l.through, l.dir));
}

// The drawing's labels and which of them stand on the screen.
struct labelling {
  std::vector<construct::label> all;
  std::vector<bool> shown;
};

// The label of a point (line -1) or of a line's name (point -1), when it has one.
void show_label(labelling& ls, int point, int line, const construct::plan& plan) {
  for (std::size_t i = 0; i < ls.all.size(); ++i) {
    const construct::label& l = ls.all[i];
    const bool mine = point >= 0 ? l.point == point
                                 : l.point < 0 && l.text == plan.lines[static_cast<std::size_t>(line)].name;
    if (!mine || ls.shown[i]) continue;
    draw_label(l);
    ls.shown[i] = true;
    return;
  }
}

// The label of a point a step finds; one beyond the window comes with its arrow.
void show_found(labelling& ls, int point, const construct::plan& plan) {
  if (lesson_fig.model().window.contains(plan.points[static_cast<std::size_t>(point)].px)) {
    show_label(ls, point, -1, plan);
  }
}

// A point found on an edge's line beyond the edge: the edge extended to it, dashed, from
// its nearer end.
void extend_edge(const construct::plan& plan, const construct::point_def& p) {
  const construct::line_def& e = plan.lines[static_cast<std::size_t>(p.on.index)];
  const point a = px_of(plan.points[static_cast<std::size_t>(e.a)].px);
  const point b = px_of(plan.points[static_cast<std::size_t>(e.b)].px);
  const point at = px_of(p.px);
  const point from = dl(a.x, a.y, at.x, at.y) <= dl(b.x, b.y, at.x, at.y) ? a : b;
  lssnline(from, at.x, at.y);
}

void hatch_polygon(const construct::plan& plan, labelling& ls) {
  std::vector<construct::vec3> corners;
  for (int i : plan.polygon) corners.push_back(plan.points[static_cast<std::size_t>(i)].at);
  hatch_section(corners, plan.thin);
  for (std::size_t i = 0; i < ls.all.size(); ++i) {
    if (ls.shown[i]) draw_label(ls.all[i]);
  }
  setcolor(GREEN);
}

}  // namespace

bool draw_construction(const construct::plan& plan) {
  labelling ls{construct::place_labels(lesson_fig.model(), plan, lesson_fig.figure_letters), {}};
  ls.shown.assign(ls.all.size(), false);
  setviewport(4, 10, 630, 350, 1);
  for (const int g : plan.given) show_label(ls, g, -1, plan);
  icon2();
  delay(kAfterLetters);
  std::vector<std::string> standing;  // the part shown last: it ends when its drawing is done
  for (const construct::step& s : plan.steps) {
    if (s.page >= 0) {
      for (const std::vector<std::string>& part :
           construct::page_parts(construct::page_lines(plan.pages[static_cast<std::size_t>(s.page)]))) {
        if (!standing.empty() && !page_ends(standing)) return false;
        show_page_part(part);
        standing = part;
      }
    }
    setviewport(4, 10, 630, 350, 1);  // a confirmation's N may have left clipping off
    switch (s.kind) {
      case construct::step_kind::plumb:
      case construct::step_kind::join:
      case construct::step_kind::parallel:
      case construct::step_kind::trace:
        if (s.line >= 0) draw_line(plan.lines[static_cast<std::size_t>(s.line)]);
        if (s.kind == construct::step_kind::trace) show_label(ls, -1, s.line, plan);
        if (s.point >= 0) show_found(ls, s.point, plan);
        delay(kAfterLine);
        break;
      case construct::step_kind::meet: {
        const construct::point_def& p = plan.points[static_cast<std::size_t>(s.point)];
        if (p.on.kind == construct::on_kind::edge_line) extend_edge(plan, p);
        show_found(ls, s.point, plan);
        delay(kAfterLine);
        break;
      }
      case construct::step_kind::beyond:
        draw_arrow(plan.points[static_cast<std::size_t>(s.points[0])].px);
        show_label(ls, s.points[0], -1, plan);
        delay(kAfterLine);
        break;
      case construct::step_kind::note:
        break;
      case construct::step_kind::hatch:
        hatch_polygon(plan, ls);
        delay(kAfterEnd);
        break;
    }
  }
  return page_ends(standing);
}

}  // namespace found
