// Rectangles of a picture, and the one that changed between two pictures of palette
// indexes: the window draws only that again, the launcher's channel sends only that, a GIF
// recording writes only that. Pure computation.
#pragma once

#include <cstdint>
#include <span>

namespace korvelin {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // empty when w or h is 0
  bool empty() const { return w <= 0 || h <= 0; }
};

// The smallest rectangle that holds both (an empty one adds nothing).
PixelRect bounding_rect(PixelRect a, PixelRect b);

// The smallest rectangle that holds every pixel where two pictures of the same size, rows
// of width pixels, differ; empty when they are the same.
PixelRect changed_rect(std::span<const std::uint8_t> now, std::span<const std::uint8_t> before, int width);

}  // namespace korvelin
