// The planner's construction drawn as the preset tasks draw theirs: each step's page in the
// text panel, the plumb lines and the pairs' lines in CYAN, the trace PX in YELLOW, the
// lines in the faces in GREEN, base edges extended in WHITE centre lines, the auxiliary
// lines of internal projection in LIGHTMAGENTA, the presets' pauses between them; at the
// end the section hatched and the figure redrawn over it.
//
// Depends on: lesson.h, geometry.h (pline, lssnline), section.h (the hatch), panel.h, the
// planner, the graphics and DOS interfaces.
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/lesson.h"
#include "foundation/panel.h"
#include "foundation/section.h"

namespace found {

namespace {

constexpr unsigned kAfterPage = 1000, kAfterLine = 800, kAfterEnd = 1500;

point px_of(const construct::point_def& p) { return {p.px.x, p.px.y}; }

void show_page(const construct::page& p) {
  const std::vector<std::string> lines = construct::page_lines(p);
  std::vector<const char*> texts;
  for (const std::string& l : lines) texts.push_back(l.c_str());
  short_page(texts);
  delay(kAfterPage);
}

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
  return WHITE;
}

void draw_line(const construct::line_def& l) {
  const point from{l.from.x, l.from.y}, to{l.to.x, l.to.y};
  if (l.role == construct::line_role::edge) {
    lssnline(from, to.x, to.y);
    return;
  }
  setcolor(colour_of(l.role));
  pline(from, to);
  if (l.role == construct::line_role::trace) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(trunc_int(from.x - 8), trunc_int(from.y + 10), "PX");
  }
}

void label(const construct::point_def& p) {
  if (p.name.empty()) return;
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  outtextxy(trunc_int(p.px.x + 5), trunc_int(p.px.y - 8), p.name.c_str());
}

// A point found on an edge's line beyond the edge: the edge extended to it, dashed, from
// its nearer end.
void extend_edge(const construct::plan& plan, const construct::point_def& p) {
  const construct::line_def& e = plan.lines[static_cast<std::size_t>(p.on.index)];
  const point a = px_of(plan.points[static_cast<std::size_t>(e.a)]);
  const point b = px_of(plan.points[static_cast<std::size_t>(e.b)]);
  const point at = px_of(p);
  const point from = dl(a.x, a.y, at.x, at.y) <= dl(b.x, b.y, at.x, at.y) ? a : b;
  lssnline(from, at.x, at.y);
}

void hatch_polygon(const construct::plan& plan) {
  std::vector<point> corners;
  for (int i : plan.polygon) corners.push_back(px_of(plan.points[static_cast<std::size_t>(i)]));
  setcolor(GREEN);
  for (std::size_t i = 0; i < corners.size(); ++i) pline(corners[i], corners[(i + 1) % corners.size()]);
  hatch(corners);
  setcolor(WHITE);
  lesson_fig.draw_figure();
  setcolor(GREEN);
}

}  // namespace

void draw_construction(const construct::plan& plan) {
  for (const construct::step& s : plan.steps) {
    if (s.page >= 0) show_page(plan.pages[static_cast<std::size_t>(s.page)]);
    switch (s.kind) {
      case construct::step_kind::plumb:
      case construct::step_kind::join:
      case construct::step_kind::parallel:
      case construct::step_kind::trace:
        if (s.line >= 0) draw_line(plan.lines[static_cast<std::size_t>(s.line)]);
        if (s.point >= 0) label(plan.points[static_cast<std::size_t>(s.point)]);
        delay(kAfterLine);
        break;
      case construct::step_kind::meet: {
        const construct::point_def& p = plan.points[static_cast<std::size_t>(s.point)];
        if (p.on.kind == construct::on_kind::edge_line) extend_edge(plan, p);
        label(p);
        delay(kAfterLine);
        break;
      }
      case construct::step_kind::hatch:
        hatch_polygon(plan);
        delay(kAfterEnd);
        break;
    }
  }
}

}  // namespace found
