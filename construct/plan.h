// The construction planner: for three points on the figure's faces, the cutting plane, the
// section polygon and the ruler construction that finds it, step by step, each step naming
// what it draws, from which known points and lines, what it yields and the page that
// narrates it. Geometry only: the programs draw the steps.
//
// Depends on: model.h, narration.h, tolerance.h, the standard library.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "construct/model.h"
#include "construct/narration.h"
#include "construct/tolerance.h"

namespace construct {

// A point the pupil chose: where it is in space and the legend digit of its face.
struct face_point {
  vec3 at;
  int face = 0;
};

// Why three points give no section.
enum class refusal {
  none,
  off_face,      // a point not on its face (or a digit that names no face): refused_point
  equal_points,  // two points at one place
  collinear,     // three points on one line
  unbuilt,       // a plane, but no ruler construction of its section found (a figure almost flat)
};

// How the section is constructed.
enum class method {
  trace,     // the trace of the plane on the base plane, then face by face
  parallel,  // all three at one height: no trace, parallels to the base edges
  face,      // the plane is a face's plane: the section is that face
  internal,  // internal projection: the trace's points would fall far outside the window
};

// What a point lies on (for a point a step yields: the element that step finds it on).
enum class on_kind {
  figure,      // a vertex or named point of the model (index: points)
  face,        // a chosen point on its face (index: model faces)
  edge,        // on a figure edge, ends included (index: lines, an edge line)
  edge_line,   // on a figure edge's line beyond the edge (index: lines, an edge line)
  base_plane,  // on the base plane: a base projection (index unused)
  trace,       // on the trace, found from a pair of chosen points (index: lines, the trace)
  line,        // on a construction line (index: lines)
};

struct element {
  on_kind kind = on_kind::figure;
  int index = -1;
};

// The parts a line plays in the drawing.
enum class line_role {
  edge,       // a figure edge, known from the start
  plumb,      // a plumb line from a point down to its base projection
  pair,       // through two chosen points or their projections, to find a trace point
  trace,      // the trace PX
  section,    // the cutting plane's line in a face (face: index into model faces)
  auxiliary,  // internal projection: a vertical plane's base line, a vertical, a line in it
};

struct point_def {
  std::string name;  // empty for an unnamed figure vertex
  vec3 at;
  pixel px;          // in the drawing window
  element on;
};

// An unbounded line through `through` along `dir`; from-to is the stretch worth drawing:
// it holds every point the construction uses or finds on the line.
struct line_def {
  std::string name;  // "AB", "PX", ...; empty for an edge, and for a trace drawn through
                     // one point
  vec3 through, dir;
  line_role role = line_role::auxiliary;
  int face = -1;     // section lines: the face (model faces) the line lies in
  int a = -1, b = -1;  // edge lines: the vertices (points) it joins
  pixel from, to;
};

enum class step_kind {
  plumb,     // points[0] down to its projection: yields point and line (the plumb line)
  join,      // the line through points[0] and points[1]: yields line
  parallel,  // the line through points[0] parallel to lines[0]: yields line
  meet,      // the point where lines[0] and lines[1] cross: yields point
  trace,     // the trace: through points[0] and points[1], or through points[0] parallel
             // to lines[0]; yields line
  hatch,     // the section polygon, points in order around (outlined only when thin)
  note,      // its page alone: draws and yields nothing
  beyond,    // points[0], found outside the drawing window: an arrow at the window's edge
             // shows where it lies; yields nothing
};

struct step {
  step_kind kind = step_kind::join;
  std::vector<int> points;  // indices into plan::points, all known before this step
  std::vector<int> lines;   // indices into plan::lines, all known before this step
  int point = -1;           // the point it yields, or -1
  int line = -1;            // the line it yields, or -1
  int page = -1;            // the page (plan::pages) to show before this step, or -1
};

// The plane of the points p with normal . p == offset.
struct plane {
  vec3 normal;
  double offset = 0;
};

struct plan {
  refusal refused = refusal::none;
  int refused_point = -1;      // off_face: the chosen point (0..2) refused
  std::array<int, 3> abc{};    // the chosen points (0..2) named A, B, C
  std::array<int, 3> given{};  // plan::points index of chosen point 0, 1, 2
  plane alpha;
  method how = method::trace;
  int face = -1;               // method::face: the face (model faces) that is the section
  bool parallel_to_base = false;
  // The model's vertices first (same indices), then the three chosen points, then what the
  // steps construct. The vertices, the chosen points and the edges are known from the start;
  // a vertex is a point of the section only once a step yields it (or, for a face, as it is).
  std::vector<point_def> points;
  std::vector<line_def> lines;  // the figure's edges first
  std::vector<step> steps;      // ends with the hatch
  std::vector<int> polygon;     // plan::points, in order around
  bool thin = false;            // the polygon too thin in the drawing to hatch: outlined only
  std::vector<page> pages;      // in order; each shown by exactly one step
};

// Plans the section of the figure through the three points, with the figure's tolerance
// policy (tolerance_for). A refused plan has no steps.
plan make_plan(const model& figure, const std::array<face_point, 3>& chosen, const tolerance& tol);

}  // namespace construct
