// Pixels and outlines: putpixel, getpixel, line with its styles, rectangle, circle, and the
// plot/stroke pair the text code draws glyphs with. Everything is cut at limits_.
//
// Depends on: graphics.h.
#include <cstdlib>

#include "platform/graphics/graphics.h"

namespace korvelin {

void Graphics::plot(int x, int y, int color) { put(vp_.left + x, vp_.top + y, color); }

void Graphics::stroke(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, 0xFFFF, color_); }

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

}  // namespace korvelin
