// The picture side of exercise mode, pixels only: lines clipped to the drawing window, how
// far a pixel is from a point, a segment or a crossing, what a click at a pixel finds and
// the order Tab goes through what is on screen.
//
// Depends on: model.h (pixel, window_rect), the standard library.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "construct/model.h"

namespace construct {

// How near a click must come: to a point, to the crossing of two lines, to a line.
inline constexpr double kPointReach = 6, kCrossingReach = 6, kLineReach = 4;
// Pictures within this of each other are at one pixel.
inline constexpr double kSamePixel = 0.5;

struct segment {
  pixel from, to;
};

// A line of the construction in the picture: the whole line (a zero dir when it is seen
// end-on) and the stretch of it drawn in the window, if any.
struct picture_line {
  pixel through, dir;
  std::optional<segment> shown;
};

// The part of from + t (to - from), t0 <= t <= t1, inside the window; the whole line for
// infinite bounds.
std::optional<segment> clip(const window_rect& w, const pixel& from, const pixel& to, double t0, double t1);

double distance(const pixel& a, const pixel& b);
double distance(const pixel& p, const segment& s);

// Where the pictures of two lines cross; nothing when they are parallel or one is a point.
std::optional<pixel> crossing_of(const picture_line& a, const picture_line& b);

enum class target_kind { none, point, crossing, line };

// What a click or the Tab cycle stands on: a known point (a), the crossing of two lines
// (a < b) or a line (a).
struct target {
  target_kind kind = target_kind::none;
  int a = -1, b = -1;
  friend bool operator==(const target&, const target&) = default;
};

// What is on screen: the known points' pixels and the lines, by index.
struct scene {
  window_rect window;
  std::vector<pixel> points;
  std::vector<picture_line> lines;
};

// Two lines, by index, and an answer about them in space.
using line_pair_test = std::function<bool(int, int)>;

// A click and Tab take the crossings in the window that lie on the drawn stretch of one of
// their two lines at least: every line counts whole, so a pupil's line finds where it
// crosses an edge's line beyond the edge, but two edges' lines crossing beyond both edges
// show nothing on screen.

// What a click at `at` finds: the nearest known point within kPointReach, else the nearest
// crossing within kCrossingReach (of pictures crossing at one pixel, a pair that meets in
// space first), else the nearest drawn stretch of a line within kLineReach, else nothing.
target resolve(const scene& s, const pixel& at, const line_pair_test& meets);

// What Tab goes through, nearest to `from` first (of two as near, points before crossings
// before lines): the known points (one beyond the drawing too: a line through it still
// crosses the drawing), the crossings (but not two lines through one known point: that
// crossing is the point), the lines drawn on screen.
std::vector<target> cycle(const scene& s, const pixel& from, const line_pair_test& through_known_point);

// Where a point or a crossing is in the picture; for a line, the middle of its stretch.
std::optional<pixel> where(const scene& s, const target& t);

}  // namespace construct
