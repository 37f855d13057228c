// Pixels and outlines: putpixel, getpixel, line with its styles, rectangle, circle, and the
// plot/stroke pair the text code draws glyphs with. Everything is cut at limits_.
//
// Depends on: graphics.h.
#include <array>
#include <cstdlib>

#include "platform/graphics/graphics.h"

namespace korvelin {

namespace {

// The 16-bit patterns of the predefined line styles, bit 15 first along the line.
constexpr std::array<std::uint16_t, 4> kLinePatterns = {
    0xFFFF,  // SOLID_LINE
    0xCCCC,  // DOTTED_LINE
    0xFC78,  // CENTER_LINE: long dash, gap, short dash, gap
    0xF8F8,  // DASHED_LINE
};

}  // namespace

void Graphics::plot(int x, int y, int color) { put(vp_.left + w16(x), vp_.top + w16(y), color); }

void Graphics::stroke(int x1, int y1, int x2, int y2) {
  draw_line(w16(x1), w16(y1), w16(x2), w16(y2), 0xFFFF, color_);
}

void Graphics::draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, int color) {
  int x = vp_.left + x1, y = vp_.top + y1;
  const int ex = vp_.left + x2, ey = vp_.top + y2;
  const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
  const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
  int err = dx + dy;
  for (unsigned step = 0;; ++step) {
    if (pattern & (0x8000u >> (step & 15))) put(x, y, color);
    if (x == ex && y == ey) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Graphics::putpixel(int x, int y, int color) { plot(x, y, color); }

int Graphics::getpixel(int x, int y) const { return screen_pixel(vp_.left + w16(x), vp_.top + w16(y)); }

void Graphics::setlinestyle(int linestyle, unsigned upattern, int thickness) {
  if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
    error_ = grError;
    return;
  }
  linestyle_ = linestyle;
  linepattern_ = linestyle == USERBIT_LINE ? static_cast<std::uint16_t>(upattern)
                                           : kLinePatterns[static_cast<std::size_t>(linestyle)];
  thickness_ = thickness;
}

void Graphics::line(int x1, int y1, int x2, int y2) {
  x1 = w16(x1), y1 = w16(y1), x2 = w16(x2), y2 = w16(y2);
  draw_line(x1, y1, x2, y2, linepattern_, color_);
  if (thickness_ == THICK_WIDTH) {
    // A thick line is three lines side by side, offset across its major axis.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    const int ox = steep ? 1 : 0, oy = steep ? 0 : 1;
    draw_line(x1 - ox, y1 - oy, x2 - ox, y2 - oy, linepattern_, color_);
    draw_line(x1 + ox, y1 + oy, x2 + ox, y2 + oy, linepattern_, color_);
  }
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void Graphics::circle(int x, int y, int radius) {
  const int cx = vp_.left + w16(x), cy = vp_.top + w16(y);
  radius = w16(radius);
  if (radius < 0) return;
  // Midpoint circle: one octant computed, eight mirrored.
  int px = radius, py = 0, d = 1 - radius;
  while (px >= py) {
    for (const auto& [ox, oy] : {std::array{px, py}, std::array{py, px}}) {
      put(cx + ox, cy + oy, color_);
      put(cx - ox, cy + oy, color_);
      put(cx + ox, cy - oy, color_);
      put(cx - ox, cy - oy, color_);
    }
    ++py;
    if (d < 0) {
      d += 2 * py + 1;
    } else {
      --px;
      d += 2 * (py - px) + 1;
    }
  }
}

}  // namespace korvelin
