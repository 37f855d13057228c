// Exercise mode: the pupil builds the section with ruler steps and every step is judged in
// space. A program drives it one pupil action at a time (a click at a pixel of the drawing
// window, Tab, Shift+Tab, ENTER, P, H, Backspace); after each it draws what the exercise
// holds (the known points, the lines, the selection, the focus, the polygon once done) and
// shows its page. Hints come from lesson mode's plan; the check that the section is done
// compares with the true plane and polygon, whatever order and method the pupil took.
//
// Depends on: model.h, plan.h, check.h, picture.h, exercise_text.h, solid.h, tolerance.h.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "construct/check.h"
#include "construct/exercise_text.h"
#include "construct/model.h"
#include "construct/picture.h"
#include "construct/plan.h"
#include "construct/solid.h"
#include "construct/tolerance.h"

namespace construct {

// The mistakes the summary counts, by kind.
enum class mistake {
  line_outside,        // a line through two points of no common plane of the construction
  projection_of_base,  // a perpendicular from a point of the base
  parallel_outside,    // a parallel through a point and a line of no common plane
  skew_crossing,       // the picture crossing of two skew lines taken for a point
  parallel_crossing,   // the crossing of two parallel lines
  nothing_here,        // a click on nothing
};
inline constexpr std::size_t kMistakeKinds = 6;

// A known point: a chosen point, a vertex of the figure (or a point its drawing names), or
// a point constructed.
struct known_place {
  std::string name;         // empty for a vertex no step has used yet
  vec3 at;
  pixel px;                 // in the drawing window
  int vertex = -1;          // the model's vertex it is, or -1
  std::vector<int> planes;  // the work planes holding it (exercise::planes())
};

enum class line_origin {
  edge,      // an edge of the figure, extended
  join,      // through points a and b
  plumb,     // from point a down to its projection b
  parallel,  // through point a, parallel to a line
};

struct ruled_line {
  line_origin origin = line_origin::join;
  vec3 through, dir;        // the line through + s dir
  int edge = -1;            // edge: index into exercise::edges()
  int a = -1, b = -1;       // the points it was drawn from (a only, for a parallel)
  line_role role = line_role::auxiliary;  // what it is to the section, for its colour
  std::vector<int> planes;  // the work planes holding it
  // The stretch to draw: a drawn line across the window; an edge from end to end and on to
  // the known points of its line beyond them (drawn as an extension).
  std::optional<segment> shown;
};

enum class happened {
  nothing,     // nothing changed
  focus,       // Tab or Shift+Tab moved the focus
  selected,    // a point selected
  unselected,  // the selection cleared
  drawn,       // the pupil's step added points and lines
  hinted,      // a hint's step added points and lines
  refused,     // a mistake: nothing drawn
  notice,      // nothing drawn, no mistake (already there, choose a point first, ...)
  undone,      // the last step taken back: draw the construction afresh
  finished,    // the exercise is over; nothing changed
};

// What an action did, for the program to draw.
struct outcome {
  happened what = happened::nothing;
  std::optional<mistake> error;  // refused: why
  std::vector<int> points;       // drawn, hinted: the new points
  std::vector<int> lines;        // drawn, hinted: the new lines; refused crossing: the two lines
};

class exercise {
 public:
  // The exercise on the figure for a plan of lesson mode that is not refused, with the
  // figure's policy. The figure must outlive the exercise; the exercise copies freely.
  exercise(const model& figure, const plan& lesson, const tolerance& tol);

  // The pupil's actions.
  outcome click(const pixel& at);  // a pixel of the drawing window
  outcome tab();
  outcome shift_tab();
  outcome enter();    // takes the focus as a click on it would
  outcome project();  // P: the perpendicular from the selected point to the base
  outcome hint();     // H
  outcome undo();     // Backspace

  // What to draw. The points: the chosen A, B and C first, then the figure's vertices (but
  // one a chosen point stands on), then the points constructed.
  const model& figure() const { return *m_; }
  const std::vector<known_place>& points() const { return points_; }
  const std::vector<ruled_line>& lines() const { return lines_; }  // the edges first
  const std::vector<edge>& edges() const { return edges_; }
  const std::vector<work_plane>& planes() const { return space_.planes(); }
  int selected() const { return selected_; }  // a known point, or -1
  const target& focus() const { return focus_; }
  // What a click at a pixel would take; what Tab goes through, nearest first to the
  // selected point, else to where the pupil last clicked or pressed ENTER (at first, A);
  // where a target is drawn.
  target resolve(const pixel& at) const;
  std::vector<target> cycle() const;
  std::optional<pixel> where(const target& t) const;
  // A line as the pages name it: "AB", "PX"; an edge with unnamed ends by its faces.
  std::string line_phrase(int line, grammatical_case c) const;

  // The page to show, standing until the next action.
  const exercise_page& page() const { return page_; }

  // Done: every side of the section drawn. The polygon: its known points in order around.
  bool done() const { return done_; }
  const std::vector<int>& polygon() const { return polygon_; }
  int mistakes(mistake kind) const { return mistakes_[static_cast<std::size_t>(kind)]; }
  int hints() const { return hints_; }
  int steps() const { return static_cast<int>(steps_.size()); }

 private:
  struct step_taken {
    bool hint = false;
    std::size_t points = 0, lines = 0;  // how many there were before it
  };

  outcome take(const target& t);
  outcome join(int a, int b, bool by_hint);
  outcome plumb(int p, bool by_hint);
  outcome parallel(int p, int l, bool by_hint);
  outcome mark(int l1, int l2, bool by_hint);
  // A mistake counted and its page; for a hint's step, a fault of the planner or the checks.
  outcome refuse(mistake kind, exercise_page shown, bool by_hint, std::vector<int> lines = {});
  outcome notice(exercise_template id);
  outcome move_focus(int by);

  // The step's start; its end: the page, what it added, the picture, the check for done.
  void begin_step(bool by_hint);
  outcome end_step(exercise_page shown);
  int add_point(const std::string& name, const vec3& at);
  int add_line(line_origin origin, const vec3& through, const vec3& dir, int a, int b);
  // Names a point an action uses, if it has none yet (a vertex keeps it from then on): a
  // vertex of the figure off the cutting plane the next free V1, V2, ..., else name_for's.
  void name_used(int p);
  // The next free name of its kind for a new point there (K on an edge, T on a base edge's
  // line beyond it, P, X, P1, ... on the trace, Q elsewhere on the base, R elsewhere in the
  // cutting plane, N anywhere else); nothing when that series is used up.
  std::optional<std::string> name_for(const vec3& at) const;
  // The series' first name no point has.
  std::optional<std::string> free_name(const std::vector<std::string>& series) const;
  // A work plane as a page names it after "в".
  std::string plane_phrase(int plane) const;

  std::optional<int> point_at(const vec3& p) const;
  std::optional<int> line_along(const vec3& through, const vec3& dir) const;
  const std::string& name(int p) const { return points_[static_cast<std::size_t>(p)].name; }
  std::string line_name(int l) const;

  void redraw();
  void check_done();
  crossing_check crossing(int l1, int l2) const;

  const model* m_;
  tolerance tol_;
  std::vector<edge> edges_;
  plan plan_;
  work_space space_;
  std::vector<cut_vertex> truth_;  // the section, in order around
  std::array<int, 3> chosen_{};    // the chosen points A, B, C
  std::vector<known_place> points_;
  std::vector<ruled_line> lines_;
  std::vector<step_taken> steps_;
  scene scene_;
  int selected_ = -1;
  target focus_;
  pixel anchor_;  // where the pupil last clicked or took the focus: Tab starts near it
  exercise_page page_;
  bool done_ = false;
  std::vector<int> polygon_;
  std::array<int, kMistakeKinds> mistakes_{};
  int hints_ = 0;
};

}  // namespace construct
