// The labels of a lesson's drawing placed around their points; see labels.h.
//
// Depends on: labels.h.
#include "construct/labels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace construct {

namespace {

constexpr int kGlyph = 8;     // the 8x8 font
constexpr int kHeight = 10;   // a background box: the text and a pixel around it
constexpr int kMark = 2;      // a chosen point's mark: a circle of radius 2
constexpr double kInset = 3;  // the arrow's tip this far inside the window's edge
constexpr double kArrow = 12;
constexpr double kCrowdPx = 12;  // points nearer than this may have their labels touch
constexpr long kFar = 1000;      // the weight of covering a label of a point farther off
constexpr int kOuterPx = 8;      // the outer rings of places, this much farther out each

int whole(double v) { return static_cast<int>(std::floor(v)); }

box window_box(const model& m) {
  return {whole(m.window.left), whole(m.window.top), whole(m.window.right), whole(m.window.bottom)};
}

int area(const box& b) { return std::max(0, b.right - b.left + 1) * std::max(0, b.bottom - b.top + 1); }

// The eight places of a box w wide around (x, y), in the order they are tried; `off`
// pixels farther out for the outer ring.
std::array<box, 8> places(int x, int y, int w, int off) {
  const auto at = [&](int left, int top) { return box{left, top, left + w - 1, top + kHeight - 1}; };
  return {{
      at(x + 4 + off, y - 5),                              // right
      at(x + 3 + off, y - 3 - off - kHeight + 1),          // upper right
      at(x - w / 2, y - 6 - off - kHeight + 1),            // up
      at(x - 3 - off - w + 1, y - 3 - off - kHeight + 1),  // upper left
      at(x - 4 - off - w + 1, y - 5),                      // left
      at(x - 3 - off - w + 1, y + 3 + off),                // lower left
      at(x - w / 2, y + 5 + off),                          // down
      at(x + 3 + off, y + 3 + off),                        // lower right
  }};
}

// Where the segment a-b enters the window from a's side; a itself when a is inside, the
// nearest window point to a when the segment misses the window.
pixel visible_end(const window_rect& w, pixel a, const pixel& b) {
  if (w.contains(a)) return a;
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - w.left, w.right - a.x, a.y - w.top, w.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) t0 = 2;  // parallel to this side and outside it
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 <= t1) return {a.x + t0 * dx, a.y + t0 * dy};
  return {std::clamp(a.x, w.left, w.right), std::clamp(a.y, w.top, w.bottom)};
}

}  // namespace

int overlap(const box& a, const box& b) {
  return area({std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)});
}

arrow arrow_to(const model& m, const pixel& beyond) {
  pixel c;
  for (const known_point& v : m.vertices) {
    const pixel q = m.to_pixel(v.at);
    c.x += q.x / static_cast<double>(m.vertices.size());
    c.y += q.y / static_cast<double>(m.vertices.size());
  }
  const window_rect inner{m.window.left + kInset, m.window.top + kInset, m.window.right - kInset,
                          m.window.bottom - kInset};
  // From the centre outwards: the last point of the ray inside the inset window.
  const double dx = beyond.x - c.x, dy = beyond.y - c.y, len = std::hypot(dx, dy);
  const pixel u{dx / len, dy / len};
  double t = INFINITY;
  if (u.x > 0) t = std::min(t, (inner.right - c.x) / u.x);
  if (u.x < 0) t = std::min(t, (inner.left - c.x) / u.x);
  if (u.y > 0) t = std::min(t, (inner.bottom - c.y) / u.y);
  if (u.y < 0) t = std::min(t, (inner.top - c.y) / u.y);
  const pixel tip{c.x + t * u.x, c.y + t * u.y};
  return {tip, {tip.x - kArrow * u.x, tip.y - kArrow * u.y}};
}

label_placer::label_placer(const model& m, std::span<const box> fixed)
    : inside_(window_box(m)), fixed_(fixed.begin(), fixed.end()) {}

void label_placer::keep_clear(const pixel& q) {
  taken_.push_back({whole(q.x) - kMark, whole(q.y) - kMark, whole(q.x) + kMark, whole(q.y) + kMark});
}

void label_placer::place(int point, const std::string& text, const pixel& anchor) {
  const int w = kGlyph * static_cast<int>(text.size()) + 2;
  // What a place covers: the marks and the labels before it, and what falls outside the
  // window; the figure's own letters and a label of a point kCrowdPx or more away weigh most.
  auto cost_of = [&](const box& b) {
    long cost = area(b) - overlap(b, inside_);
    for (const box& t : taken_) cost += overlap(b, t);
    for (const box& f : fixed_) cost += kFar * overlap(b, f);
    for (const label& l : out_) {
      if (std::hypot(l.anchor.x - anchor.x, l.anchor.y - anchor.y) >= kCrowdPx) cost += kFar * overlap(b, l.back);
    }
    return cost;
  };
  box best;
  long best_cost = -1;
  // The eight places; only when each covers the label of a point that far, the outer rings.
  for (const int off : {0, kOuterPx, 2 * kOuterPx, 3 * kOuterPx}) {
    if (off > 0 && best_cost < kFar) break;
    for (const box& b : places(whole(anchor.x), whole(anchor.y), w, off)) {
      const long cost = cost_of(b);
      if (best_cost < 0 || cost < best_cost) {
        best = b;
        best_cost = cost;
      }
      if (cost == 0) break;
    }
    if (best_cost == 0) break;
  }
  taken_.push_back(best);
  out_.push_back({point, text, best.left + 1, best.top + 1, best, anchor});
}

std::vector<label> place_labels(const model& m, const plan& p, std::span<const box> fixed) {
  label_placer placer(m, fixed);
  for (const int g : p.given) placer.keep_clear(p.points[static_cast<std::size_t>(g)].px);
  // A point the figure's drawing names itself (the apex S, its foot O) has no label of ours.
  auto labelled = [&](int id) {
    const std::size_t i = static_cast<std::size_t>(id);
    return !p.points[i].name.empty() && !(i < m.vertices.size() && !m.vertices[i].name.empty());
  };
  std::vector<bool> done(p.points.size(), false);
  auto point_label = [&](int id) {
    if (done[static_cast<std::size_t>(id)] || !labelled(id)) return;
    done[static_cast<std::size_t>(id)] = true;
    const point_def& q = p.points[static_cast<std::size_t>(id)];
    placer.place(id, q.name, m.window.contains(q.px) ? q.px : arrow_to(m, q.px).tail);
  };
  for (const int g : p.given) point_label(g);
  for (const step& s : p.steps) {
    if (s.point >= 0) point_label(s.point);
    if (s.kind == step_kind::trace) {
      const line_def& t = p.lines[static_cast<std::size_t>(s.line)];
      if (!t.name.empty()) placer.place(-1, t.name, visible_end(m.window, t.from, t.to));
    }
  }
  return placer.labels();
}

}  // namespace construct
