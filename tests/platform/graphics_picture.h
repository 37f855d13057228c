// Helpers for the graphics tests: a screen rectangle as text, one hex digit a pixel, so that
// an expected picture can be written out in the test, and a colour count over the screen.
//
// Depends on: platform/graphics/graphics.h.
#pragma once

#include <algorithm>
#include <string>

#include "platform/graphics/graphics.h"

namespace korvelin::test {

// The screen rectangle's rows top to bottom, one '\n' after each; a pixel of colour 0 is '.',
// others their hex digit.
inline std::string picture(const Graphics& g, int left, int top, int right, int bottom) {
  std::string out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) out += g.screen_pixel(x, y) == 0 ? '.' : "0123456789ABCDEF"[g.screen_pixel(x, y)];
    out += '\n';
  }
  return out;
}

// How many screen pixels hold the colour.
inline long count(const Graphics& g, int color) {
  const auto px = g.pixels();
  return static_cast<long>(std::count(px.begin(), px.end(), static_cast<std::uint8_t>(color)));
}

}  // namespace korvelin::test
