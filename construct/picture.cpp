// Picture geometry for the pupil's clicks; see picture.h.
//
// Depends on: picture.h.
#include "construct/picture.h"

#include <algorithm>
#include <cmath>

namespace construct {

namespace {

// Zero when the directions are parallel or one has no length, which is how crossing_of recognises
// pairs without a crossing.
double cross2(const pixel& a, const pixel& b) { return a.x * b.y - a.y * b.x; }

// Carries the pixel and the distance along with a target, so resolve and cycle can sort by off and
// then hand back t alone. crossings_seen leaves off at 0; its callers fill it in.
struct candidate {
  target t;
  pixel at;
  double off;  // how far from the click
};

}  // namespace

std::optional<segment> clip(const window_rect& w, const pixel& from, const pixel& to, double t0, double t1) {
  const pixel d{to.x - from.x, to.y - from.y};
  // Liang-Barsky: each side of the window cuts the parameter range.
  const double p[4] = {-d.x, d.x, -d.y, d.y};
  // The point at t is within side i while t * p[i] <= q[i]. With a window 0 to 100 wide, from x =
  // -50 and to x = 150: p is -200 and 200, q is -50 and 150, so the line is inside from t = 0.25
  // to t = 0.75.
  const double q[4] = {from.x - w.left, w.right - from.x, from.y - w.top, w.bottom - from.y};
  for (int i = 0; i < 4; ++i) {
    // The line runs along this side, so no t changes which side of it the line is on: it is wholly
    // out, or this side sets no bound. This also keeps the division below from a zero divisor.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  // Infinite bounds stay infinite when neither axis moves; multiplied by a zero direction below
  // they would give a pixel that is not a number.
  if (t0 > t1 || std::isinf(t0) || std::isinf(t1)) {
    // A point (no direction) inside the window stays a point.
    if (d.x == 0 && d.y == 0 && w.contains(from)) return segment{from, from};
    return std::nullopt;
  }
  return segment{{from.x + t0 * d.x, from.y + t0 * d.y}, {from.x + t1 * d.x, from.y + t1 * d.y}};
}

double distance(const pixel& a, const pixel& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distance(const pixel& p, const segment& s) {
  const pixel d{s.to.x - s.from.x, s.to.y - s.from.y};
  const double len2 = d.x * d.x + d.y * d.y;
  // The foot of the perpendicular, held to the ends: for (0,0)-(10,0) and p (13,4), t is 1.3, held
  // to 1, and the distance is 5. A segment of no length, as clip can return, is measured from its
  // start.
  const double t = len2 == 0 ? 0 : std::clamp(((p.x - s.from.x) * d.x + (p.y - s.from.y) * d.y) / len2, 0.0, 1.0);
  return distance(p, pixel{s.from.x + t * d.x, s.from.y + t * d.y});
}

std::optional<pixel> crossing_of(const picture_line& a, const picture_line& b) {
  const double den = cross2(a.dir, b.dir);
  // Dividing out both lengths makes this a limit on the sine of the angle, whatever the length of
  // dir. With a zero dir both sides are 0, so the comparison has to be <= to catch it.
  if (std::abs(den) <= 1e-12 * std::hypot(a.dir.x, a.dir.y) * std::hypot(b.dir.x, b.dir.y)) return std::nullopt;
  const pixel w{b.through.x - a.through.x, b.through.y - a.through.y};
  const double s = cross2(w, b.dir) / den;
  return pixel{a.through.x + s * a.dir.x, a.through.y + s * a.dir.y};
}

namespace {

// The crossings in the window that lie on the drawn stretch of one of their lines at least:
// where two edges' lines cross beyond both edges, nothing on the screen shows a crossing.
std::vector<candidate> crossings_seen(const scene& s) {
  const auto drawn_at = [&](std::size_t i, const pixel& x) {
    return s.lines[i].shown && distance(x, *s.lines[i].shown) <= kSamePixel;
  };
  std::vector<candidate> out;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    // Starting at i + 1 takes each pair once and gives target its a < b.
    for (std::size_t j = i + 1; j < s.lines.size(); ++j) {
      const auto x = crossing_of(s.lines[i], s.lines[j]);
      if (!x || !s.window.contains(*x) || !(drawn_at(i, *x) || drawn_at(j, *x))) continue;
      out.push_back({{target_kind::crossing, static_cast<int>(i), static_cast<int>(j)}, *x, 0});
    }
  }
  return out;
}

}  // namespace

target resolve(const scene& s, const pixel& at, const line_pair_test& meets) {
  // The nearest within reach; of two as near, the first.
  target best;
  double best_off = 0;
  // The strict < keeps the first of two equally near; the test for none lets the first one in,
  // since best_off starts at 0.
  const auto take = [&](target_kind kind, std::size_t i, double off, double reach) {
    if (off <= reach && (best.kind == target_kind::none || off < best_off)) {
      best = {kind, static_cast<int>(i), -1};
      best_off = off;
    }
  };
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    if (s.window.contains(s.points[i])) take(target_kind::point, i, distance(at, s.points[i]), kPointReach);
  }
  // Returning here ranks a point above a crossing whatever the distances: a point 5 pixels away
  // wins over a crossing 1 pixel away.
  if (best.kind != target_kind::none) return best;

  std::vector<candidate> near;
  for (candidate& c : crossings_seen(s)) {
    c.off = distance(at, c.at);
    if (c.off <= kCrossingReach) near.push_back(c);
  }
  if (!near.empty()) {
    std::stable_sort(near.begin(), near.end(), [](const candidate& a, const candidate& b) { return a.off < b.off; });
    for (const candidate& c : near) {
      // Only crossings at the same pixel as the nearest compete on meets; one farther off is not
      // chosen for meeting in space. If no such pair meets, the nearest is returned all the same.
      if (distance(c.at, near.front().at) <= kSamePixel && meets(c.t.a, c.t.b)) return c.t;
    }
    return near.front().t;
  }

  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (s.lines[i].shown) take(target_kind::line, i, distance(at, *s.lines[i].shown), kLineReach);
  }
  return best;
}

std::vector<target> cycle(const scene& s, const pixel& from, const line_pair_test& through_known_point) {
  std::vector<candidate> all;
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    // Unlike resolve, no reach and no window test apply to the points here.
    all.push_back({{target_kind::point, static_cast<int>(i), -1}, s.points[i], distance(from, s.points[i])});
  }
  for (candidate& c : crossings_seen(s)) {
    if (through_known_point(c.t.a, c.t.b)) continue;
    c.off = distance(from, c.at);
    all.push_back(c);
  }
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    const auto& shown = s.lines[i].shown;
    // The pixel stored for a line is only a filler: the sort reads off, and just the target is
    // returned.
    if (shown) all.push_back({{target_kind::line, static_cast<int>(i), -1}, shown->from, distance(from, *shown)});
  }
  // Stability matters: the order of the three loops above settles ties.
  std::stable_sort(all.begin(), all.end(), [](const candidate& a, const candidate& b) { return a.off < b.off; });
  std::vector<target> out;
  for (const candidate& c : all) out.push_back(c.t);
  return out;
}

// The target's indices must come from this same scene, as they are used directly to index its
// points and lines.
std::optional<pixel> where(const scene& s, const target& t) {
  switch (t.kind) {
    case target_kind::point:
      return s.points[static_cast<std::size_t>(t.a)];
    case target_kind::crossing:
      return crossing_of(s.lines[static_cast<std::size_t>(t.a)], s.lines[static_cast<std::size_t>(t.b)]);
    case target_kind::line: {
      const auto& shown = s.lines[static_cast<std::size_t>(t.a)].shown;
      if (!shown) return std::nullopt;
      return pixel{(shown->from.x + shown->to.x) / 2, (shown->from.y + shown->to.y) / 2};
    }
    case target_kind::none:
      break;
  }
  return std::nullopt;
}

}  // namespace construct
