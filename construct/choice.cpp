// The pupil's points taken one by one; see choice.h.
//
// Depends on: choice.h, space.h.
#include "construct/choice.h"

#include "construct/space.h"

namespace construct {

choice::choice(const model& m) : m_(m), tol_(tolerance_for(m)) {}

choice::answer choice::offer(int digit, const pixel& tip) {
  std::vector<vec3> earlier;
  for (const face_point& p : points_) earlier.push_back(p.at);
  const placing placed = place_tip(m_, digit, tip, earlier);
  answer a;
  a.why = placed.why;
  a.same_as = placed.same_as;
  if (placed.why != verdict::taken) return a;
  points_.push_back({placed.at, digit});
  if (points_.size() < 3) return a;
  plan p = make_plan(m_, {points_[0], points_[1], points_[2]}, tol_);
  if (p.refused == refusal::none) {
    a.done = std::move(p);
    points_.clear();
    return a;
  }
  // Placed on its face and apart from the others, the third is refused when the three are
  // on a line; the planner's own checks agree with the placement's but for rounding at the
  // policy's edges.
  switch (p.refused) {
    case refusal::collinear:
      a.why = verdict::collinear;
      break;
    case refusal::unbuilt:
      a.why = verdict::unbuilt;
      break;
    case refusal::equal_points:
      a.why = verdict::same_point;
      a.same_as = distance(points_[2].at, points_[0].at) <= distance(points_[2].at, points_[1].at) ? 0 : 1;
      break;
    default:
      a.why = verdict::off_face;
      break;
  }
  points_.pop_back();
  return a;
}

void choice::take_back() {
  if (!points_.empty()) points_.pop_back();
}

}  // namespace construct
