// The pupil's three points as a lesson takes them: each judged the moment its face digit
// is typed (placement.h), and with the third the plan, or the third refused when it lies on
// the line of the other two. A refused point alone is taken back, so the points that stand
// are always on their faces and apart: one good point always goes on.
//
// Depends on: plan.h, placement.h, tolerance.h (the plan made with the figure's policy).
#pragma once

#include <optional>
#include <vector>

#include "construct/placement.h"
#include "construct/plan.h"

namespace construct {

class choice {
 public:
  explicit choice(const model& m);

  struct answer {
    verdict why = verdict::taken;
    int same_as = -1;           // same_point: the earlier point it falls on
    std::optional<plan> done;   // the third point taken: the plan for the three
  };

  // The tip (drawing-window pixels) on the face with that legend digit.
  answer offer(int digit, const pixel& tip);
  // The last point taken back (Backspace), if there is one.
  void take_back();
  std::size_t size() const { return points_.size(); }

 private:
  const model& m_;
  tolerance tol_;
  std::vector<face_point> points_;
};

}  // namespace construct
