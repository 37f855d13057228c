// The adapter's state: construction and reset, the error latch, viewports, clearing and
// the colour registers.
//
// Depends on: graphics.h.
#include "platform/graphics/graphics.h"

#include <algorithm>

namespace korvelin {

Graphics::Graphics() { reset(); }

void Graphics::reset() {
  fb_.fill(BLACK);
  vp_ = Viewport{};
  limits_ = Box{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  error_ = grOk;
  color_ = WHITE;
  bkcolor_ = BLACK;
  linestyle_ = SOLID_LINE;
  linepattern_ = 0xFFFF;
  thickness_ = NORM_WIDTH;
  fillpattern_ = SOLID_FILL;
  fillcolor_ = WHITE;
  font_ = DEFAULT_FONT;
  direction_ = HORIZ_DIR;
  charsize_ = 1;
}

int Graphics::graphresult() {
  const int r = error_;
  error_ = grOk;
  return r;
}

int Graphics::screen_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return fb_[index(x, y)];
}

void Graphics::setviewport(int left, int top, int right, int bottom, int clip) {
  left = w16(left), top = w16(top), right = w16(right), bottom = w16(bottom);
  // As in the old library, a rectangle that is not on the screen is refused.
  if (left < 0 || top < 0 || right >= kScreenWidth || bottom >= kScreenHeight || left > right ||
      top > bottom) {
    error_ = grError;
    return;
  }
  vp_ = Viewport{left, top, right, bottom, clip != 0};
  limits_ = vp_.clip ? Box{left, top, right, bottom} : Box{0, 0, kScreenWidth - 1, kScreenHeight - 1};
}

void Graphics::fill_box(const Box& b, int color) {
  for (int y = b.top; y <= b.bottom; ++y)
    std::fill_n(fb_.begin() + static_cast<std::ptrdiff_t>(index(b.left, y)), b.right - b.left + 1,
                static_cast<std::uint8_t>(color));
}

void Graphics::clearviewport() { fill_box(Box{vp_.left, vp_.top, vp_.right, vp_.bottom}, bkcolor_); }

void Graphics::cleardevice() { fb_.fill(static_cast<std::uint8_t>(bkcolor_)); }

void Graphics::setcolor(int color) { color_ = color & 15; }

// On the old adapter the background colour was palette entry 0, so changing it recoloured
// every background pixel at once. Our framebuffer holds the colour index itself, so the
// pixels that show the old background colour take the new one.
void Graphics::setbkcolor(int color) {
  const auto from = static_cast<std::uint8_t>(bkcolor_);
  bkcolor_ = color & 15;
  std::replace(fb_.begin(), fb_.end(), from, static_cast<std::uint8_t>(bkcolor_));
}

}  // namespace korvelin
