// Reading gzip-compressed PSF1 console fonts (see psf.h).
//
// Depends on: zlib.
#include "psf.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace fontgen {
namespace {

constexpr std::uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;     // 512 glyphs instead of 256
constexpr std::uint8_t kModeHasTab = 0x02;  // a Unicode table follows the glyphs
constexpr std::uint16_t kSequenceStart = 0xFFFE, kGlyphEnd = 0xFFFF;

// gzread hands back a file without a gzip header unchanged, so an uncompressed font reads as well;
// what the bytes are is checked by read_psf8.
std::vector<std::uint8_t> read_gzip(const std::string& path) {
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[4096];
  int n = 0;
  while ((n = gzread(file.get(), buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  if (n < 0) throw std::runtime_error(path + ": bad gzip data");
  return data;
}

}  // namespace

std::vector<ConsoleGlyph> read_psf8(const std::string& path) {
  const std::vector<std::uint8_t> data = read_gzip(path);
  auto fail = [&](const std::string& why) { throw std::runtime_error(path + ": " + why); };
  // The size test comes first so that the header bytes read here and below exist; fail always
  // throws, so each later step can rely on the checks before it.
  if (data.size() < 4 || data[0] != kMagic0 || data[1] != kMagic1) fail("not a PSF1 font");
  const std::uint8_t mode = data[2];
  if (data[3] != 8) fail("glyphs are not 8 pixels high");
  if (!(mode & kModeHasTab)) fail("no Unicode table");
  const std::size_t count = (mode & kMode512) ? 512 : 256;
  // The table starts after the 4-byte header and 8 bytes a glyph: at 2052 for 256 glyphs, at 4100
  // for 512.
  std::size_t pos = 4 + count * 8;
  if (data.size() < pos) fail("cut off in the glyphs");

  std::vector<ConsoleGlyph> glyphs(count);
  for (std::size_t g = 0; g < count; ++g) {
    for (std::size_t r = 0; r < 8; ++r) glyphs[g].rows[r] = data[4 + g * 8 + r];
    bool in_sequence = false;  // combining sequences name no single character: skipped
    // The table has one run per glyph, in glyph order, so pos carries over from glyph to glyph; a
    // run holding only kGlyphEnd leaves code_points empty.
    for (;;) {
      if (pos + 2 > data.size()) fail("cut off in the Unicode table");
      // Low byte first: 0x10, 0x04 gives U+0410.
      const auto u = static_cast<std::uint16_t>(data[pos] | (data[pos + 1] << 8));
      pos += 2;
      if (u == kGlyphEnd) break;
      if (u == kSequenceStart) {
        in_sequence = true;
      } else if (!in_sequence) {
        glyphs[g].code_points.push_back(u);
      }
    }
  }
  return glyphs;
}

}  // namespace fontgen
