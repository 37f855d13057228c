// The window's picture: the changed rectangle's colours taken, the overlay blended in.
#include "platform/host/window_picture.h"

#include <algorithm>

namespace korvelin {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(WindowPicture::kWidth * WindowPicture::kHeight);

// Integer mix per channel, rounded down: alpha 0 gives under, 255 gives over, and black at alpha
// 192 turns 255 into 63. The result is opaque.
std::uint32_t blend(std::uint32_t under, std::uint32_t over) {
  const std::uint32_t a = over >> 24;
  auto channel = [&](int shift) {
    const std::uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
    return ((o * a + u * (255 - a)) / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

// indexes_ and words_ start out agreeing, all colour 0, so the first take compares against a blank
// picture.
WindowPicture::WindowPicture(const std::array<std::uint32_t, 16>& colours)
    : indexes_(kPixels, 0), words_(kPixels, colours[0]), composed_(kPixels, 0) {
  // A lookup a pixel, no mask.
  for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = colours[i & 0x0F];
}

PixelRect WindowPicture::take(std::span<const std::uint8_t> pixels) {
  if (pixels.size() != kPixels) return {};
  // Compared before the copy below, while indexes_ still holds the previous picture.
  const PixelRect changed = changed_rect(pixels, indexes_, kWidth);
  for (int y = changed.y; y < changed.y + changed.h; ++y) {
    const auto at = static_cast<std::ptrdiff_t>(y * kWidth + changed.x);
    const auto from = pixels.begin() + at;
    std::copy(from, from + changed.w, indexes_.begin() + at);
    std::transform(from, from + changed.w, words_.begin() + at, [this](std::uint8_t c) { return colours_[c]; });
  }
  return changed;
}

// An overlay of any other size counts as none. composed_ is not redrawn here, so the next composed
// call must cover wherever the overlay changed.
void WindowPicture::set_overlay(std::vector<std::uint32_t> overlay) {
  overlay_ = overlay.size() == kPixels ? std::move(overlay) : std::vector<std::uint32_t>{};
}

const std::uint32_t* WindowPicture::composed(PixelRect changed) {
  // composed_ is left stale while no overlay lies over the picture; later calls refresh it only
  // inside changed.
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
