// The four fonts' glyph data, generated at build time from system font packages and indexed
// in code page 866 order: font 0 an 8x8 bitmap font, fonts 1-3 stroke fonts.
#pragma once

#include <cstdint>
#include <span>

namespace korvelin {

// The 8 rows of an 8x8 glyph of font 0, top to bottom, bit 7 the leftmost pixel.
std::span<const std::uint8_t, 8> bitmap_glyph(std::uint8_t code);

// A point of a stroke glyph in font units: x to the right, y down, as the source data has it.
// A point whose x is kPenUp lifts the pen: the next point starts a new polyline.
struct StrokePoint {
  std::int8_t x, y;
};
inline constexpr std::int8_t kPenUp = -128;

// One character of a stroke font. The pen advances by right - left; the glyph's strokes lie
// in the columns [left, right). A code with no glyph has left == right and no points.
struct StrokeGlyph {
  std::int8_t left, right;
  std::uint16_t first, count;  // the glyph's points in StrokeFont::points
};

struct StrokeFont {
  std::int8_t top, bottom;                  // every glyph lies in the rows [top, bottom)
  std::span<const StrokeGlyph, 256> glyphs;  // code page 866 order
  std::span<const StrokePoint> points;
};

// Fonts 1 (triplex), 2 (small) and 3 (sans-serif); any other number gives triplex.
const StrokeFont& stroke_font(int font);

// The generated tables behind the functions above.
namespace fontdata {
extern const std::uint8_t bitmap[256][8];
extern const StrokeFont triplex;
extern const StrokeFont small;
extern const StrokeFont sans_serif;
}  // namespace fontdata

}  // namespace korvelin
