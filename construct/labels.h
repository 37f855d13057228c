// The labels of a lesson's drawing: each named point's name, and the trace's, in the 8x8
// font on a small box of the background colour, in the first of eight places around its
// anchor (right, upper right, up, upper left, left, lower left, down, lower right) that
// overlaps no label before it, no chosen point's mark and no fixed box, and stays inside
// the drawing window; when all eight are taken, the place with the least overlap, where
// covering a fixed box (the figure's own letters) or the label of a point 12 pixels away
// or more counts far more than anything else
// (and when each of the eight covers such a label, the eight places 8 pixels farther out,
// then 16 and 24, are tried too: in a crowd a label stands a little off rather than on
// another point's).
// A point beyond the window is labelled at the arrow that shows where it lies.
//
// Depends on: plan.h.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "construct/plan.h"

namespace construct {

// A rectangle of drawing-window pixels, both corners inclusive.
struct box {
  int left = 0, top = 0, right = -1, bottom = -1;
};

// The pixels two boxes share.
int overlap(const box& a, const box& b);

struct label {
  int point = -1;      // the point it names (plan::points), or -1: the trace's label
  std::string text;
  int x = 0, y = 0;    // the text's top left corner
  box back;            // the background box under the text
  pixel anchor;        // what it is placed around: its point, the arrow's tip, the trace's end
};

// The arrow at the window's edge toward a point beyond it: on the line from the figure's
// centre to the point, its tip just inside the window's edge, its tail 12 pixels back.
struct arrow {
  pixel tip, tail;
};
arrow arrow_to(const model& m, const pixel& beyond);

// Labels placed one at a time, each in the first free place around its anchor as above,
// clear of the boxes kept clear and of the labels before it.
class label_placer {
 public:
  // fixed: boxes already on the screen that labels must not cover (the figure's own letters).
  label_placer(const model& m, std::span<const box> fixed);
  // A chosen point's mark at that pixel: no label covers it.
  void keep_clear(const pixel& mark);
  void place(int point, const std::string& text, const pixel& anchor);
  const std::vector<label>& labels() const { return out_; }

 private:
  box inside_;
  std::vector<box> fixed_;
  std::vector<box> taken_;
  std::vector<label> out_;
};

// The plan's labels in the order they appear: the chosen points' letters, then each step's
// point as the step finds it (a point beyond the window at its arrow), the trace's name with
// the trace. fixed: boxes already on the screen that labels must not cover (the figure's own
// letters).
std::vector<label> place_labels(const model& m, const plan& p, std::span<const box> fixed);

}  // namespace construct
