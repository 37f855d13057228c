// The text-mode screen as the VGA shows it: 80x25 cells of 8x16 pixels, each glyph of font 0
// (the package's console font) with its rows doubled, in the cell's colour on black. The one
// picture of text mode for the window, the page, screenshots and recordings.
//
// Depends on: dos/textscreen.h, graphics/fonts.h.
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/textscreen.h"

namespace korvelin {

inline constexpr int kTextCellWidth = 8, kTextCellHeight = 16;
inline constexpr int kTextWidth = TextScreen::kColumns * kTextCellWidth;   // 640
inline constexpr int kTextHeight = TextScreen::kRows * kTextCellHeight;    // 400

// Draws the whole text screen into out, kTextWidth x kTextHeight palette indexes row by row.
void render_text_screen(const TextScreen& text, std::span<std::uint8_t, kTextWidth * kTextHeight> out);

}  // namespace korvelin
