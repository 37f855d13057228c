// Area fills: the fill style with its 8x8 patterns, floodfill (a border fill over spans) and
// fillpoly (an even-odd scanline fill under the polygon's outline).
//
// Depends on: graphics.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/graphics/graphics.h"

namespace korvelin {

namespace {

// The predefined 8x8 fill patterns, row by row, bit 7 the leftmost pixel. A 1 bit paints the
// fill colour, a 0 bit the background colour.
using Pattern = std::array<std::uint8_t, 8>;
constexpr std::array<Pattern, USER_FILL> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EMPTY_FILL
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SOLID_FILL
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LINE_FILL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LTSLASH_FILL
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SLASH_FILL
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BKSLASH_FILL
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LTBKSLASH_FILL
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HATCH_FILL
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHATCH_FILL
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // INTERLEAVE_FILL
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WIDE_DOT_FILL
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CLOSE_DOT_FILL
}};

}  // namespace

void Graphics::setfillstyle(int pattern, int color) {
  // USER_FILL needs setfillpattern, which this library does not have.
  if (pattern < EMPTY_FILL || pattern >= USER_FILL) {
    error_ = grError;
    return;
  }
  fillpattern_ = pattern;
  fillcolor_ = color & 15;
}

void Graphics::paint_span(int sy, int xa, int xb) {
  const std::uint8_t bits = kFillPatterns[static_cast<std::size_t>(fillpattern_)][static_cast<std::size_t>(sy & 7)];
  auto* row = fb_.data() + index(0, sy);
  if (bits == 0xFF || bits == 0x00) {
    std::fill(row + xa, row + xb + 1, static_cast<std::uint8_t>(bits ? fillcolor_ : bkcolor_));
    return;
  }
  // Patterns are aligned to the screen: pixel sx takes bit 0x80 >> (sx & 7).
  std::array<std::uint8_t, 8> colours{};
  for (int k = 0; k < 8; ++k)
    colours[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bits & (0x80 >> k) ? fillcolor_ : bkcolor_);
  // Whole 8-pixel cells at a time between the ragged ends.
  int x = xa;
  for (; x <= xb && (x & 7) != 0; ++x) row[x] = colours[static_cast<std::size_t>(x & 7)];
  for (; x + 7 <= xb; x += 8) std::memcpy(row + x, colours.data(), colours.size());
  for (; x <= xb; ++x) row[x] = colours[static_cast<std::size_t>(x & 7)];
}

// A span fill: each popped span is a run of a row to scan, with the direction it was
// reached from. The region is decided on fill_mask_, made from the picture as it was before
// the fill, so a pattern's own pixels neither stop the fill nor are painted twice.
void Graphics::floodfill(int x, int y, int border) {
  const int sx = vp_.left + w16(x), sy = vp_.top + w16(y);
  // A byte, so that the mask is made many pixels to a compare.
  const auto edge = static_cast<std::uint8_t>(border & 15);
  const Box b = limits_;
  if (!b.contains(sx, sy) || fb_[index(sx, sy)] == edge) return;

  // A row's mask is made when the fill first reaches the row, while the row is still in the
  // cache it is painted from; nothing has painted the row before then.
  fill_mask_.resize(fb_.size());
  fill_row_made_.fill(false);
  auto mask_row = [&](int row) {
    std::uint8_t* m = fill_mask_.data() + index(0, row);
    if (!fill_row_made_[static_cast<std::size_t>(row)]) {
      const std::uint8_t* src = fb_.data() + index(0, row);
      for (int px = b.left; px <= b.right; ++px) m[px] = src[px] == edge;
      fill_row_made_[static_cast<std::size_t>(row)] = true;
    }
    return m;
  };

  fill_stack_.clear();
  fill_stack_.push_back({sx, sx, sy, 1});
  fill_stack_.push_back({sx, sx, sy - 1, -1});
  while (!fill_stack_.empty()) {
    const Span s = fill_stack_.back();
    fill_stack_.pop_back();
    if (s.y < b.top || s.y > b.bottom) continue;
    std::uint8_t* m = mask_row(s.y);
    // The scans look for the first (or last) byte of a value in the mask row, with memchr
    // and memrchr, which go many bytes at a time.
    auto first = [m](int from, int to, int value) {  // in from..to, or to + 1
      if (from > to) return to + 1;
      const void* p = std::memchr(m + from, value, static_cast<std::size_t>(to - from + 1));
      return p ? static_cast<int>(static_cast<const std::uint8_t*>(p) - m) : to + 1;
    };
    auto fill_run = [&](int xa, int xb) {
      std::fill(m + xa, m + xb + 1, std::uint8_t{1});
      paint_span(s.y, xa, xb);
    };
    int x1 = s.xa;
    int run_start = x1;
    if (m[x1] == 0) {
      const void* stop = run_start > b.left ? memrchr(m + b.left, 1, static_cast<std::size_t>(run_start - b.left)) : nullptr;
      run_start = stop ? static_cast<int>(static_cast<const std::uint8_t*>(stop) - m) + 1 : b.left;
      if (run_start < x1) {
        fill_run(run_start, x1 - 1);
        fill_stack_.push_back({run_start, x1 - 1, s.y - s.dy, -s.dy});
      }
    }
    while (x1 <= s.xb) {
      const int from = x1;
      x1 = first(x1, b.right, 1);
      if (x1 > from) fill_run(from, x1 - 1);
      if (x1 > run_start) fill_stack_.push_back({run_start, x1 - 1, s.y + s.dy, s.dy});
      if (x1 - 1 > s.xb) fill_stack_.push_back({s.xb + 1, x1 - 1, s.y - s.dy, -s.dy});
      x1 = x1 + 1 < s.xb ? first(x1 + 1, s.xb - 1, 0) : x1 + 1;
      run_start = x1;
    }
  }
}

void Graphics::fillpoly(int numpoints, const int* xy) {
  if (numpoints <= 0 || xy == nullptr) return;
  const auto n = static_cast<std::size_t>(numpoints);
  std::vector<int> px(n), py(n);
  int ymin = limits_.bottom + 1, ymax = limits_.top - 1;
  for (std::size_t i = 0; i < n; ++i) {
    px[i] = vp_.left + w16(xy[2 * i]);
    py[i] = vp_.top + w16(xy[2 * i + 1]);
    ymin = std::min(ymin, py[i]);
    ymax = std::max(ymax, py[i]);
  }
  // Interior: on each row, pixel centres between pairs of edge crossings (even-odd). Each
  // edge covers the rows from its upper end to just above its lower end, so a vertex is
  // counted once.
  std::vector<double> cross;
  for (int y = std::max(ymin, limits_.top); y <= std::min(ymax, limits_.bottom); ++y) {
    cross.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      const int y0 = py[i], y1 = py[j];
      if ((y0 <= y && y < y1) || (y1 <= y && y < y0))
        cross.push_back(px[i] + static_cast<double>(y - y0) * (px[j] - px[i]) / (y1 - y0));
    }
    std::sort(cross.begin(), cross.end());
    for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
      const int xa = std::max(static_cast<int>(std::ceil(cross[k])), limits_.left);
      const int xb = std::min(static_cast<int>(std::floor(cross[k + 1])), limits_.right);
      if (xa <= xb) paint_span(y, xa, xb);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    line(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
  }
}

}  // namespace korvelin
