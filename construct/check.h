// The checks of a pupil's ruler step, made in space and not in the picture: the planes a
// construction works in, which of them hold a point or a line, whether a line through two
// points or a parallel through a point is a step of a ruler construction, and whether two
// lines meet, are parallel or are skew.
//
// Depends on: model.h, plan.h (plane), solid.h (edges), tolerance.h.
#pragma once

#include <array>
#include <vector>

#include "construct/model.h"
#include "construct/plan.h"
#include "construct/solid.h"
#include "construct/tolerance.h"

namespace construct {

enum class plane_kind {
  face,      // a face's plane (the base face's is the base plane)
  cutting,   // the cutting plane α
  vertical,  // the vertical plane through an edge (internal projection)
};

struct work_plane {
  plane at;  // unit normal
  plane_kind kind = plane_kind::face;
  int face = -1;  // face: index into the model's faces
  int edge = -1;  // vertical: index into the edges
};

enum class crossing_kind { meet, parallel, skew };

struct crossing_check {
  crossing_kind kind = crossing_kind::skew;
  vec3 at;  // meet: where the lines meet
};

class work_space {
 public:
  // The planes for a figure cut by alpha through the three chosen points: the faces (the
  // base face last of them), alpha, then the vertical plane through each edge; for an
  // upright edge, whose vertical plane is not one, the plane through it and each chosen
  // point (the plane internal projection takes).
  work_space(const model& m, const std::vector<edge>& edges, const plane& alpha, const std::array<vec3, 3>& chosen,
             const tolerance& tol);

  const std::vector<work_plane>& planes() const { return planes_; }
  const work_plane& plane_at(int id) const { return planes_[static_cast<std::size_t>(id)]; }
  int cutting() const { return cutting_; }
  int base() const { return base_; }

  // The planes (indices, in the order above) that hold the point; that hold the line through
  // `through` and `through + dir` (both points within the policy's `on`).
  std::vector<int> holding(const vec3& p) const;
  std::vector<int> holding(const vec3& through, const vec3& dir) const;

  // The line through two known points is a ruler step: both lie in one plane, or one is
  // the other's projection.
  bool joinable(const vec3& p, const std::vector<int>& on_p, const vec3& q, const std::vector<int>& on_q) const;

  // The parallel through a point to a line is a ruler step: the line is vertical (the
  // perpendicular to the base), or the point and the line lie in one face plane, the base
  // plane or the cutting plane, or in two parallel ones of these.
  bool parallel_allowed(const std::vector<int>& on_point, const std::vector<int>& on_line, const vec3& dir) const;

  // Lines p + s d: parallel when their directions are, else meeting when coplanar (the mixed
  // product of d1, d2 and p2 - p1, over |d1 x d2|, within the policy's `meet`), else skew.
  crossing_check crossing(const vec3& p1, const vec3& d1, const vec3& p2, const vec3& d2) const;

 private:
  // Whether foot is the base projection of p, p above the base.
  bool projection(const vec3& foot, const vec3& p) const;
  bool vertical(const vec3& dir) const;

  std::vector<work_plane> planes_;
  int base_ = -1, cutting_ = -1;
  tolerance tol_;
};

// The first plane (in the order of work_space::planes) both lists hold, or -1.
int common_plane(const std::vector<int>& a, const std::vector<int>& b);

}  // namespace construct
