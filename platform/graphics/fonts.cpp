// Access to the generated font tables (tools/fontgen writes them at build time).
//
// Depends on: fonts.h.
#include "platform/graphics/fonts.h"

namespace korvelin {

std::span<const std::uint8_t, 8> bitmap_glyph(std::uint8_t code) { return fontdata::bitmap[code]; }

const StrokeFont& stroke_font(int font) {
  switch (font) {
    case 2: return fontdata::small;
    case 3: return fontdata::sans_serif;
    default: return fontdata::triplex;
  }
}

}  // namespace korvelin
