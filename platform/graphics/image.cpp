// Saved screen rectangles: imagesize, getimage, putimage.
// An image is a 4-byte header, width - 1 and height - 1 as little-endian 16-bit numbers,
// then the rows top to bottom, two pixels to a byte (the left one in the high nibble), each
// row starting on a new byte.
//
// Depends on: graphics.h.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/graphics/graphics.h"

namespace korvelin {

namespace {

constexpr long kMaxImageBytes = 0xFFFF;  // what a 16-bit size can count
constexpr long kHeaderBytes = 4;

long row_bytes(long width) { return (width + 1) / 2; }

long image_bytes(long width, long height) { return kHeaderBytes + row_bytes(width) * height; }

// Corners in any order, as width and height of the rectangle they span.
struct Extent {
  int left, top;
  long width, height;
};

Extent extent(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {left, top, long{right} - left + 1, long{bottom} - top + 1};
}

}  // namespace

unsigned Graphics::imagesize(int left, int top, int right, int bottom) const {
  const Extent e = extent(w16(left), w16(top), w16(right), w16(bottom));
  return static_cast<unsigned>(std::min<long>(image_bytes(e.width, e.height), kMaxImageBytes));
}

void Graphics::getimage(int left, int top, int right, int bottom, void* bitmap) const {
  const Extent e = extent(w16(left), w16(top), w16(right), w16(bottom));
  // Too large for a 16-bit size: imagesize said 0xFFFF, and nothing is copied.
  if (bitmap == nullptr || image_bytes(e.width, e.height) > kMaxImageBytes) return;
  auto* out = static_cast<std::uint8_t*>(bitmap);
  const auto w = static_cast<unsigned>(e.width - 1), h = static_cast<unsigned>(e.height - 1);
  *out++ = static_cast<std::uint8_t>(w & 0xFF);
  *out++ = static_cast<std::uint8_t>(w >> 8);
  *out++ = static_cast<std::uint8_t>(h & 0xFF);
  *out++ = static_cast<std::uint8_t>(h >> 8);
  const int sx0 = vp_.left + e.left, sy0 = vp_.top + e.top;
  for (long j = 0; j < e.height; ++j) {
    const int sy = sy0 + static_cast<int>(j);
    for (long i = 0; i < e.width; i += 2) {
      const int sx = sx0 + static_cast<int>(i);
      const int hi = screen_pixel(sx, sy);
      const int lo = i + 1 < e.width ? screen_pixel(sx + 1, sy) : 0;
      *out++ = static_cast<std::uint8_t>(hi << 4 | lo);
    }
  }
}

void Graphics::putimage(int left, int top, const void* bitmap, int op) {
  if (bitmap == nullptr || op < COPY_PUT || op > NOT_PUT) return;
  const auto* in = static_cast<const std::uint8_t*>(bitmap);
  const long width = long{in[0] | in[1] << 8} + 1, height = long{in[2] | in[3] << 8} + 1;
  // getimage never makes a larger one; reading it would run past any buffer imagesize sized.
  if (image_bytes(width, height) > kMaxImageBytes) return;
  in += kHeaderBytes;
  const int sx0 = vp_.left + w16(left), sy0 = vp_.top + w16(top);
  for (long j = 0; j < height; ++j) {
    const int sy = sy0 + static_cast<int>(j);
    const std::uint8_t* row = in + j * row_bytes(width);
    for (long i = 0; i < width; ++i) {
      const int sx = sx0 + static_cast<int>(i);
      if (!limits_.contains(sx, sy)) continue;
      const std::uint8_t b = row[i / 2];
      const std::uint8_t src = (i % 2 == 0) ? static_cast<std::uint8_t>(b >> 4) : static_cast<std::uint8_t>(b & 15);
      std::uint8_t& dst = fb_[index(sx, sy)];
      switch (op) {
        case COPY_PUT: dst = src; break;
        case XOR_PUT: dst ^= src; break;
        case OR_PUT: dst |= src; break;
        case AND_PUT: dst &= src; break;
        case NOT_PUT: dst = static_cast<std::uint8_t>(~src & 15); break;
      }
    }
  }
}

}  // namespace korvelin
