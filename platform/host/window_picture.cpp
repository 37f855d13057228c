// The window's picture: the changed rectangle found row by row, the overlay blended in.
#include "platform/host/window_picture.h"

#include <algorithm>

namespace korvelin {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(WindowPicture::kWidth * WindowPicture::kHeight);

std::uint32_t blend(std::uint32_t under, std::uint32_t over) {
  const std::uint32_t a = over >> 24;
  auto channel = [&](int shift) {
    const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
    return ((o * a + u * (255 - a)) / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

WindowPicture::WindowPicture(const std::array<std::uint32_t, 16>& colours)
    : colours_(colours), indexes_(kPixels, 0), words_(kPixels, colours[0]), composed_(kPixels, 0) {}

PixelRect WindowPicture::take(std::span<const std::uint8_t> pixels) {
  if (pixels.size() != kPixels) return {};
  int top = -1, bottom = -1, left = kWidth, right = -1;
  for (int y = 0; y < kHeight; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(y * kWidth);
    const auto from = pixels.begin() + row;
    const auto mine = indexes_.begin() + row;
    const auto first = std::mismatch(from, from + kWidth, mine).first;
    if (first == from + kWidth) continue;
    int last = kWidth - 1;
    while (from[last] == mine[last]) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, static_cast<int>(first - from));
    right = std::max(right, last);
    std::copy(from, from + kWidth, mine);
    std::transform(from, from + kWidth, words_.begin() + row,
                   [this](std::uint8_t c) { return colours_[c & 0x0F]; });
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void WindowPicture::set_overlay(std::vector<std::uint32_t> overlay) {
  overlay_ = overlay.size() == kPixels ? std::move(overlay) : std::vector<std::uint32_t>{};
}

const std::uint32_t* WindowPicture::composed(PixelRect changed) {
  if (overlay_.empty()) return words_.data();
  for (int y = changed.y; y < changed.y + changed.h; ++y) {
    for (int x = changed.x; x < changed.x + changed.w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
      composed_[i] = blend(words_[i], overlay_[i]);
    }
  }
  return composed_.data();
}

}  // namespace korvelin
