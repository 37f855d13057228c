// The text screen centred in the 640x480 frame.
//
// Depends on: screen_picture.h, graphics/fonts.h (the text screen's glyphs).
#include "platform/host/screen_picture.h"

#include <algorithm>

#include "platform/graphics/fonts.h"

namespace korvelin {

void text_frame(const TextScreen& text, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const TextCell& cell = text.cell(column, row);
      const auto glyph = bitmap_glyph(cell.ch);
      for (int gy = 0; gy < 16; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          if (!(glyph[static_cast<std::size_t>(gy / 2)] & (0x80 >> gx))) continue;
          const int px = column * 8 + gx, py = kTextTop + row * 16 + gy;
          out[static_cast<std::size_t>(py * kScreenWidth + px)] = cell.color;
        }
      }
    }
  }
}

}  // namespace korvelin
