// Text: font registration, the text style, and drawing and measuring strings in the four
// fonts. (x, y) is always the top-left corner of the text's box; every pixel a string draws
// lies inside (x, y)-(x + textwidth - 1, y + textheight - 1). Vertical text is drawn
// horizontally: the programs never ask for it.
//
// Font 0 is the 8x8 bitmap font, each pixel a size x size block. Fonts 1-3 are stroke fonts
// drawn with one-pixel lines; a size sets the scale from font units to pixels (kScale).
//
// Depends on: graphics.h, fonts.h.
#include <array>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"

namespace korvelin {
namespace {

constexpr int kMinSize = 1, kMaxSize = 10;
constexpr int kBitmapCell = 8;

// Pixels per font unit of each stroke font at sizes 1-10, in hundredths. The sizes the
// programs use are fitted to their boxes: triplex 1 (legend rows and chooser labels), 2 (the
// exit confirmation), 3 (the first panel page), 5 (the title); small 7 (the introduction);
// sans-serif 2 (the panel pages and prompt boxes), 4 (the chooser's heading). The other sizes
// fill the steps.
constexpr int kScaleDenominator = 100;
constexpr std::array<std::array<int, kMaxSize>, 4> kScale = {{
    {},                                               // font 0 is not scaled this way
    {53, 65, 70, 100, 130, 160, 190, 220, 250, 280},  // triplex
    {20, 25, 30, 35, 40, 45, 50, 60, 70, 80},         // small
    {40, 50, 65, 100, 130, 160, 190, 220, 250, 280},  // sans-serif
}};

int scale_of(int font, int charsize) {
  return kScale[static_cast<std::size_t>(font)][static_cast<std::size_t>(charsize - 1)];
}

// Font units to pixels, rounding down (units are never negative here).
int to_pixels(int units, int scale) { return units * scale / kScaleDenominator; }
// The same rounding up: the extent of a box whose contents were rounded down.
int to_pixels_up(int units, int scale) {
  return (units * scale + kScaleDenominator - 1) / kScaleDenominator;
}

const StrokeGlyph& glyph_of(const StrokeFont& f, char c) {
  return f.glyphs[static_cast<unsigned char>(c)];
}

void draw_bitmap_text(Graphics& g, int x, int y, int n, int color, std::string_view cp866) {
  for (const char c : cp866) {
    const auto rows = bitmap_glyph(static_cast<std::uint8_t>(c));
    for (int row = 0; row < kBitmapCell; ++row) {
      for (int col = 0; col < kBitmapCell; ++col) {
        if (!(rows[static_cast<std::size_t>(row)] & (0x80 >> col))) continue;
        for (int dy = 0; dy < n; ++dy) {
          for (int dx = 0; dx < n; ++dx) g.plot(x + col * n + dx, y + row * n + dy, color);
        }
      }
    }
    x += kBitmapCell * n;
  }
}

void draw_stroke_text(Graphics& g, const StrokeFont& f, int scale, int x, int y, std::string_view cp866) {
  int pen = 0;  // font units from the string's left edge to the current glyph's left bound
  for (const char c : cp866) {
    const StrokeGlyph& glyph = glyph_of(f, c);
    bool pen_down = false;
    int px = 0, py = 0;
    for (const StrokePoint& p : f.points.subspan(glyph.first, glyph.count)) {
      if (p.x == kPenUp) {
        pen_down = false;
        continue;
      }
      const int nx = x + to_pixels(pen + p.x - glyph.left, scale);
      const int ny = y + to_pixels(p.y - f.top, scale);
      if (pen_down) g.stroke(px, py, nx, ny);
      px = nx;
      py = ny;
      pen_down = true;
    }
    pen += glyph.right - glyph.left;
  }
}

}  // namespace

int Graphics::registerfont(int font) {
  if (font < TRIPLEX_FONT || font > SANS_SERIF_FONT) {
    error_ = grInvalidFont;
    return grInvalidFont;
  }
  registered_[static_cast<std::size_t>(font)] = true;
  return font;
}

// Like the old library: a font that is not available leaves the default font selected and
// reports why; sizes outside 1-10 are taken as the nearest of them; any direction but
// horizontal is recorded as vertical.
void Graphics::settextstyle(int font, int direction, int charsize) {
  if (font < DEFAULT_FONT || font > SANS_SERIF_FONT) {
    error_ = grInvalidFontNum;
    font = DEFAULT_FONT;
  } else if (!registered_[static_cast<std::size_t>(font)]) {
    error_ = grFontNotFound;
    font = DEFAULT_FONT;
  }
  font_ = font;
  direction_ = direction == HORIZ_DIR ? HORIZ_DIR : VERT_DIR;
  charsize_ = charsize < kMinSize ? kMinSize : charsize > kMaxSize ? kMaxSize : charsize;
}

textsettingstype Graphics::gettextsettings() const {
  return {static_cast<std::int16_t>(font_), static_cast<std::int16_t>(direction_),
          static_cast<std::int16_t>(charsize_), LEFT_TEXT, TOP_TEXT};
}

int Graphics::textwidth(std::string_view cp866) const {
  if (font_ == DEFAULT_FONT) return static_cast<int>(cp866.size()) * kBitmapCell * charsize_;
  const StrokeFont& f = stroke_font(font_);
  int units = 0;
  for (const char c : cp866) units += glyph_of(f, c).right - glyph_of(f, c).left;
  return to_pixels_up(units, scale_of(font_, charsize_));
}

int Graphics::textheight(std::string_view) const {
  if (font_ == DEFAULT_FONT) return kBitmapCell * charsize_;
  const StrokeFont& f = stroke_font(font_);
  return to_pixels_up(f.bottom - f.top, scale_of(font_, charsize_));
}

void Graphics::outtextxy(int x, int y, std::string_view cp866) {
  if (font_ == DEFAULT_FONT) {
    draw_bitmap_text(*this, w16(x), w16(y), charsize_, color_, cp866);
  } else {
    draw_stroke_text(*this, stroke_font(font_), scale_of(font_, charsize_), w16(x), w16(y), cp866);
  }
}

}  // namespace korvelin
