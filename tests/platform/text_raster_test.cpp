// The text screen's picture: each cell's glyph of font 0, rows doubled, in the cell's colour,
// at the cell's place; everything else black.
#include "platform/host/text_raster.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/graphics/fonts.h"

namespace korvelin {
namespace {

TEST(TextRaster, GlyphsOfFontZeroWithDoubledRowsInTheirCellsAndColours) {
  TextScreen text;
  text.clear();
  struct Cell {
    int column, row;  // 1-based, as gotoxy takes them
    int color;
    const char* cp866;
  };
  const Cell cells[] = {{1, 1, 14, "A"}, {80, 24, 9, "\x8a"}, {41, 13, 12, "g"}, {2, 1, 3, "\xa9"}};
  for (const Cell& c : cells) {
    text.textcolor(c.color);
    text.gotoxy(c.column, c.row);
    text.write(c.cp866, true);
  }
  std::vector<std::uint8_t> expected(kTextWidth * kTextHeight, 0);
  for (const Cell& c : cells) {
    const auto glyph = bitmap_glyph(static_cast<std::uint8_t>(c.cp866[0]));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        if (glyph[static_cast<std::size_t>(y / 2)] & (0x80 >> x))
          expected[static_cast<std::size_t>(((c.row - 1) * 16 + y) * 640 + (c.column - 1) * 8 + x)] =
              static_cast<std::uint8_t>(c.color);
  }
  std::array<std::uint8_t, kTextWidth * kTextHeight> out;
  out.fill(5);  // whatever was there before is painted over
  render_text_screen(text, out);
  int lit = 0, wrong = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    lit += out[i] != 0;
    wrong += out[i] != expected[i];
  }
  EXPECT_GT(lit, 4 * 2 * 4) << "every glyph has pixels";
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace korvelin
