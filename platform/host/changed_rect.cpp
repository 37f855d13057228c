// Which rectangle changed: rows compared with memcmp, and in a changed row the first and
// last differing pixel found eight pixels at a time, searching only outside the columns
// already known to have changed.
#include "platform/host/changed_rect.h"

#include <algorithm>
#include <cstring>

namespace korvelin {

namespace {

using Word = std::uint64_t;
constexpr int kWord = sizeof(Word);

bool same_word(const std::uint8_t* a, const std::uint8_t* b) {
  Word x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x == y;
}

// The first column in [from, to) where rows a and b differ, or to.
int first_difference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
  while (from + kWord <= to && same_word(a + from, b + from)) from += kWord;
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// The last column in [from, to) where rows a and b differ, or from - 1.
int last_difference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
  while (to - kWord >= from && same_word(a + to - kWord, b + to - kWord)) to -= kWord;
  while (to > from && a[to - 1] == b[to - 1]) --to;
  return to - 1;
}

}  // namespace

PixelRect bounding_rect(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, right - x, bottom - y};
}

PixelRect changed_rect(std::span<const std::uint8_t> now, std::span<const std::uint8_t> before, int width) {
  if (width <= 0) return {};
  const auto row_bytes = static_cast<std::size_t>(width);
  const int rows = static_cast<int>(std::min(now.size(), before.size()) / row_bytes);
  int top = -1, bottom = -1, left = width, right = -1;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* a = now.data() + static_cast<std::size_t>(y) * row_bytes;
    const std::uint8_t* b = before.data() + static_cast<std::size_t>(y) * row_bytes;
    if (std::memcmp(a, b, row_bytes) == 0) continue;
    left = first_difference(a, b, 0, left);
    right = std::max(right, last_difference(a, b, right + 1, width));
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace korvelin
