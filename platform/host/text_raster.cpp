// The text screen's picture (see text_raster.h).
#include "platform/host/text_raster.h"

#include <algorithm>

#include "platform/graphics/fonts.h"

namespace korvelin {

void render_text_screen(const TextScreen& text, std::span<std::uint8_t, kTextWidth * kTextHeight> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const TextCell& cell = text.cell(column, row);
      const auto glyph = bitmap_glyph(cell.ch);
      for (int gy = 0; gy < kTextCellHeight; ++gy) {
        // Halving gy shows each of the glyph's 8 rows twice: gy 6 and 7 both read row 3.
        const std::uint8_t bits = glyph[static_cast<std::size_t>(gy / 2)];
        // The cell's left edge on this pixel line: row 1, column 2, gy 0 gives 16 * 640 + 16 =
        // 10256.
        std::uint8_t* line = out.data() + (row * kTextCellHeight + gy) * kTextWidth + column * kTextCellWidth;
        for (int gx = 0; gx < kTextCellWidth; ++gx) {
          // The top bit is the leftmost pixel; clear bits keep the 0 filled in above.
          if (bits & (0x80 >> gx)) line[gx] = cell.color;
        }
      }
    }
  }
}

}  // namespace korvelin
