// For the text tests: the box around the pixels a drawing left on a black screen, and a
// fresh adapter with the program-held fonts registered, as the programs start.
//
// Depends on: platform/graphics/graphics.h.
#pragma once

#include <algorithm>
#include <memory>
#include <ostream>

#include "platform/graphics/graphics.h"

namespace korvelin::test {

// A screen rectangle, both corners inclusive; empty when right < left.
struct Rect {
  int left, top, right, bottom;
  bool empty() const { return right < left || bottom < top; }
  bool contains(const Rect& r) const {
    return r.empty() || (r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom);
  }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

// The smallest rectangle holding every pixel that is not black.
inline Rect ink(const Graphics& g) {
  Rect r{kScreenWidth, kScreenHeight, -1, -1};
  const auto px = g.pixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (px[static_cast<std::size_t>(y * kScreenWidth + x)] == 0) continue;
      r.left = std::min(r.left, x);
      r.right = std::max(r.right, x);
      r.top = std::min(r.top, y);
      r.bottom = std::max(r.bottom, y);
    }
  }
  return r;
}

inline std::unique_ptr<Graphics> adapter_with_fonts() {
  auto g = std::make_unique<Graphics>();
  g->registerfont(TRIPLEX_FONT);
  g->registerfont(SANS_SERIF_FONT);
  return g;
}

}  // namespace korvelin::test
