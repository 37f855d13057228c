// The graphics adapter and the drawing library's state: a 640x480 framebuffer of palette
// indexes 0-15 with the current viewport, colours, line and fill styles and text style.
// Pure computation: no I/O, no machine, no tracing; a test can build one on its own.
// Coordinates of drawing calls are relative to the viewport's origin, as in the old library.
// Texts here are code page 866 bytes (the interface converts from UTF-8).
//
// Depends on: fonts.h (glyph tables).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "korvelin/graphics.h"

namespace korvelin {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Viewport {
  int left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
  bool clip = true;
};

class Graphics {
 public:
  Graphics();

  // The state that initgraph leaves: screen cleared to black, whole-screen viewport with
  // clipping, colour WHITE, background BLACK, solid lines, solid WHITE fill, font 0 size 1.
  // Registered fonts stay registered.
  void reset();

  // The result of the last call that can fail (grOk when none failed); reading clears it.
  int graphresult();

  // The framebuffer, row by row, one palette index per pixel.
  std::span<const std::uint8_t> pixels() const { return fb_; }
  // A pixel in screen coordinates, or 0 outside the screen.
  int screen_pixel(int x, int y) const;

  void setviewport(int left, int top, int right, int bottom, int clip);
  const Viewport& viewport() const { return vp_; }
  void clearviewport();
  void cleardevice();

  void setcolor(int color);
  int getcolor() const { return color_; }
  void setbkcolor(int color);
  int getbkcolor() const { return bkcolor_; }

  void putpixel(int x, int y, int color);
  int getpixel(int x, int y) const;
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int left, int top, int right, int bottom);
  void circle(int x, int y, int radius);
  void setlinestyle(int linestyle, unsigned upattern, int thickness);

  void setfillstyle(int pattern, int color);
  void floodfill(int x, int y, int border);
  void fillpoly(int numpoints, const int* xy);  // numpoints (x, y) pairs

  // Fonts 1 and 3 are held by the program and must be registered; 0 and 2 always exist.
  int registerfont(int font);
  void settextstyle(int font, int direction, int charsize);
  textsettingstype gettextsettings() const;
  void outtextxy(int x, int y, std::string_view cp866);
  int textwidth(std::string_view cp866) const;
  int textheight(std::string_view cp866) const;

  unsigned imagesize(int left, int top, int right, int bottom) const;
  void getimage(int left, int top, int right, int bottom, void* bitmap) const;
  void putimage(int left, int top, const void* bitmap, int op);

  // Used by the text code: a solid one-pixel line in the current colour, viewport-relative,
  // cut by the clipping rules like every other drawing.
  void stroke(int x1, int y1, int x2, int y2);
  // One pixel in viewport coordinates in the given colour, cut by the clipping rules.
  void plot(int x, int y, int color);

 private:
  // The old library's int is 16 bits: every coordinate and size wraps to that range first,
  // which also keeps all arithmetic below far from overflow.
  static int w16(int v) { return static_cast<std::int16_t>(v); }

  // A rectangle in screen coordinates, both corners inclusive.
  struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  };
  // One pixel in screen coordinates, written only inside limits_.
  void put(int sx, int sy, int color) {
    if (limits_.contains(sx, sy)) fb_[index(sx, sy)] = static_cast<std::uint8_t>(color & 15);
  }
  static std::size_t index(int sx, int sy) { return static_cast<std::size_t>(sy * kScreenWidth + sx); }
  // Fills a screen rectangle (inside the screen) with one colour.
  void fill_box(const Box& b, int color);
  // A Bresenham line in viewport coordinates, both end points drawn; the 16-bit pattern
  // steps along it from the first point, bit 15 first.
  void draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, int color);

  // Paints screen pixels xa..xb of row sy (inside limits_) in the fill style.
  void paint_span(int sy, int xa, int xb);

  std::array<std::uint8_t, kScreenWidth * kScreenHeight> fb_{};
  // Where drawing may write: the viewport when clipping is on, always within the screen.
  Box limits_{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  Viewport vp_;
  int error_ = grOk;
  int color_ = WHITE;
  int bkcolor_ = BLACK;
  int linestyle_ = SOLID_LINE;
  std::uint16_t linepattern_ = 0xFFFF;
  int thickness_ = NORM_WIDTH;
  int fillpattern_ = SOLID_FILL;
  int fillcolor_ = WHITE;
  int font_ = DEFAULT_FONT;
  int direction_ = HORIZ_DIR;
  int charsize_ = 1;
  std::array<bool, 4> registered_{true, false, true, false};

  // floodfill's scratch, kept to spare an allocation per fill: 1 for a pixel of the border
  // colour or one already filled, which rows of it are made, and the stack of spans still
  // to scan.
  struct Span {
    int xa, xb, y, dy;
  };
  std::vector<std::uint8_t> fill_mask_;
  std::array<bool, kScreenHeight> fill_row_made_{};
  std::vector<Span> fill_stack_;
};

}  // namespace korvelin
