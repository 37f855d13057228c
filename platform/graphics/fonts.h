// The four fonts' glyph data, generated at build time from system font packages and indexed
// in code page 866 order: font 0 an 8x8 bitmap font, fonts 1-3 stroke fonts.
#pragma once

#include <cstdint>
#include <span>

namespace korvelin {

// The 8 rows of an 8x8 glyph of font 0, top to bottom, bit 7 the leftmost pixel.
std::span<const std::uint8_t, 8> bitmap_glyph(std::uint8_t code);

}  // namespace korvelin
