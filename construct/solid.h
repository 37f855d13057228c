// The figure as a solid: its edges, whether a point lies on a face, and the exact section
// of the solid by a plane with what each vertex of the section lies on. The planner works
// out from these what its steps must construct.
//
// Depends on: model.h, plan.h (plane), space.h.
#pragma once

#include <optional>
#include <vector>

#include "construct/model.h"
#include "construct/plan.h"

namespace construct {

// An edge: its two vertices and the two faces (model faces) that meet in it.
struct edge {
  int a, b;
  int faces[2];
};

// The figure's edges, face by face in the order of the faces' vertex lists.
std::vector<edge> edges_of(const model& m);

// Whether the face holds vertex v.
bool face_has(const model& m, int face, int v);

// p moved onto the face when it lies within `tolerance` of it; nothing when farther.
std::optional<vec3> onto_face(const model& m, int face, const vec3& p, double tolerance);

// Whether p lies on the face, within `tolerance`.
bool on_face(const model& m, int face, const vec3& p, double tolerance);

// Whether the line through + s dir lies in the plane of a face the drawing shows from
// behind and in the plane of no face it shows (a line along a seen edge is seen): such a
// line is drawn dashed, as the figure's hidden edges.
bool on_hidden_plane(const model& m, const vec3& through, const vec3& dir, double tolerance);

// A vertex of a section: a figure vertex (vertex >= 0), or a point inside an edge (edge >= 0).
struct cut_vertex {
  vec3 at;
  int vertex = -1;
  int edge = -1;
};

// The section of the solid by the plane, in order around; each point once. Points within
// `tolerance` of the plane count as on it.
std::vector<cut_vertex> section_of(const model& m, const std::vector<edge>& edges, const plane& alpha,
                                   double tolerance);

}  // namespace construct
