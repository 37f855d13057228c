// Reading a gzip-compressed PC console font in the PSF1 format (256 or 512 glyphs) with a
// Unicode table, as Debian's console-setup fonts ship them.
//
// Depends on: zlib.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct ConsoleGlyph {
  std::array<std::uint8_t, 8> rows;  // top to bottom, bit 7 the leftmost pixel
  std::vector<char32_t> code_points;  // the single characters the font's table gives it
};

// The glyphs of an 8-pixel-high PSF1 font. Throws std::runtime_error on anything else.
std::vector<ConsoleGlyph> read_psf8(const std::string& path);

}  // namespace fontgen
