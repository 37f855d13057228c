// fontsheet: writes a PNG specimen of the four fonts at sizes 1-4 (the whole Cyrillic
// alphabet, the digits, the Latin letters and the punctuation the programs' texts use), to
// look the glyphs over. Usage: fontsheet OUTPUT.png
//
// Depends on: platform/graphics (the adapter and its fonts), platform/host/png.h.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/host/png.h"

namespace korvelin {
namespace {

constexpr const char* kFontNames[] = {"0 bitmap", "1 triplex", "2 small", "3 sans-serif"};
constexpr const char* kSpecimen[] = {
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    "0123456789 . , - ! ? ( ) < > : ; ' \" / <-- -->",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
};
constexpr int kMargin = 4;
constexpr int kLabelColor = LIGHTGREEN;

// Splits a code page 866 text into pieces no wider than the screen's usable width.
std::vector<std::string> wrap(const Graphics& g, const std::string& text) {
  std::vector<std::string> lines{""};
  for (const char c : text) {
    if (g.textwidth(lines.back() + c) > kScreenWidth - 2 * kMargin) lines.emplace_back();
    lines.back() += c;
  }
  return lines;
}

// Draws one font at one size into a fresh adapter; returns the height used.
int draw_block(Graphics& g, int font, int size) {
  int y = kMargin;
  g.setcolor(kLabelColor);
  g.settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  g.outtextxy(kMargin, y, "font " + std::string(kFontNames[font]) + ", size " + std::to_string(size));
  y += g.textheight("") + 2;
  g.setcolor(WHITE);
  g.settextstyle(font, HORIZ_DIR, size);
  for (const char* utf8 : kSpecimen) {
    for (const std::string& line : wrap(g, cp866_from_utf8(utf8))) {
      g.outtextxy(kMargin, y, line);
      y += g.textheight(line);
    }
  }
  return y + kMargin;
}

int run(const std::string& path) {
  std::vector<std::uint8_t> sheet;
  for (int font = DEFAULT_FONT; font <= SANS_SERIF_FONT; ++font) {
    for (int size = 1; size <= 4; ++size) {
      auto g = std::make_unique<Graphics>();
      g->registerfont(TRIPLEX_FONT);
      g->registerfont(SANS_SERIF_FONT);
      const int height = std::min(draw_block(*g, font, size), kScreenHeight);
      const auto px = g->pixels();
      sheet.insert(sheet.end(), px.begin(), px.begin() + height * kScreenWidth);
      sheet.insert(sheet.end(), kScreenWidth, DARKGRAY);  // a rule between the blocks
    }
  }
  std::string error;
  if (!write_png(path, sheet, kScreenWidth, static_cast<int>(sheet.size()) / kScreenWidth, &error)) {
    std::fprintf(stderr, "fontsheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace korvelin

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fontsheet OUTPUT.png\n");
    return 2;
  }
  return korvelin::run(argv[1]);
}
