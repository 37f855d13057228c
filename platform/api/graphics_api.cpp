// The drawing calls of the graphics interface: each enters the machine (trace line and
// interrupt point) and hands the call to the adapter. Texts arrive as UTF-8 and go to the
// adapter in code page 866. Graphics mode and error reporting live in graphics_mode.cpp.
//
// Depends on: machine.h, graphics/graphics.h, graphics/cp866.h.
#include <span>
#include <vector>

#include "korvelin/graphics.h"
#include "platform/graphics/cp866.h"
#include "platform/machine.h"

namespace korvelin {

// Only the font's number is passed on, and the adapter's answer goes back unchanged.
int registerbgifont(const bgi_font& font) {
  return enter("registerbgifont", font.number).gfx.registerfont(font.number);
}

// The observation comes before the clearing, while the adapter still holds the old picture.
void cleardevice() {
  Machine& m = enter("cleardevice");
  m.observe(SeenCall::Kind::cleardevice);
  m.gfx.cleardevice();
}
// Gives the last valid column, not the width. The value is constant, but the call is still entered
// so that a loop around it reaches the interrupt point.
int getmaxx() {
  enter("getmaxx");
  return kScreenWidth - 1;
}
int getmaxy() {
  enter("getmaxy");
  return kScreenHeight - 1;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  Machine& m = enter("setviewport", left, top, right, bottom, clip);
  // The observer gets the arguments as the program gave them, before the adapter applies them.
  m.observe_viewport(left, top, right, bottom, clip);
  m.gfx.setviewport(left, top, right, bottom, clip);
}
void clearviewport() { enter("clearviewport").gfx.clearviewport(); }

void setcolor(int color) { enter("setcolor", color).gfx.setcolor(color); }
int getcolor() { return enter("getcolor").gfx.getcolor(); }
void setbkcolor(int color) { enter("setbkcolor", color).gfx.setbkcolor(color); }
int getbkcolor() { return enter("getbkcolor").gfx.getbkcolor(); }

void putpixel(int x, int y, int color) { enter("putpixel", x, y, color).gfx.putpixel(x, y, color); }
unsigned getpixel(int x, int y) { return static_cast<unsigned>(enter("getpixel", x, y).gfx.getpixel(x, y)); }
void line(int x1, int y1, int x2, int y2) { enter("line", x1, y1, x2, y2).gfx.line(x1, y1, x2, y2); }
void rectangle(int left, int top, int right, int bottom) {
  enter("rectangle", left, top, right, bottom).gfx.rectangle(left, top, right, bottom);
}
void circle(int x, int y, int radius) { enter("circle", x, y, radius).gfx.circle(x, y, radius); }
void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  enter("setlinestyle", linestyle, upattern, thickness).gfx.setlinestyle(linestyle, upattern, thickness);
}

void setfillstyle(int pattern, int color) { enter("setfillstyle", pattern, color).gfx.setfillstyle(pattern, color); }
void floodfill(int x, int y, int border) { enter("floodfill", x, y, border).gfx.floodfill(x, y, border); }

// The adapter takes the vertices as ints; the interface's two forms hold 16-bit ones.
void fillpoly(int numpoints, const std::int16_t* polypoints) {
  Machine& m = enter("fillpoly", numpoints, polypoints);
  // The call has been entered by now, so one with nothing to draw still counts. The test must
  // precede the cast below: a count of -1 would turn into a huge length.
  if (numpoints <= 0 || polypoints == nullptr) return;
  // Widens two values per vertex, so 3 vertices read 6 values; the caller's array must hold that
  // many.
  const std::vector<int> xy(polypoints, polypoints + 2 * static_cast<std::size_t>(numpoints));
  m.gfx.fillpoly(numpoints, xy.data());
}
void fillpoly(int numpoints, const pointtype* polypoints) {
  Machine& m = enter("fillpoly", numpoints, polypoints);
  if (numpoints <= 0 || polypoints == nullptr) return;
  std::vector<int> xy;
  // Flattens the structs into the order the other form has: {1, 2}, {3, 4} becomes 1, 2, 3, 4.
  for (const pointtype& v : std::span(polypoints, static_cast<std::size_t>(numpoints))) {
    xy.push_back(v.x);
    xy.push_back(v.y);
  }
  m.gfx.fillpoly(numpoints, xy.data());
}

void settextstyle(int font, int direction, int charsize) {
  enter("settextstyle", font, direction, charsize).gfx.settextstyle(font, direction, charsize);
}
void gettextsettings(textsettingstype* texttypeinfo) {
  Machine& m = enter("gettextsettings", texttypeinfo);
  // With a null pointer the call is entered and nothing is written.
  if (texttypeinfo) *texttypeinfo = m.gfx.gettextsettings();
}
// The machine is entered with the program's own UTF-8 pointer; the adapter gets the converted
// text, and a null pointer becomes an empty one.
void outtextxy(int x, int y, const char* textstring) {
  enter("outtextxy", x, y, textstring).gfx.outtextxy(x, y, cp866_from_utf8(textstring ? textstring : ""));
}
// Measures the converted text, as outtextxy draws it. A Cyrillic letter takes two bytes in UTF-8
// but one in code page 866, so measuring the raw string would count it twice.
int textheight(const char* textstring) {
  return enter("textheight", textstring).gfx.textheight(cp866_from_utf8(textstring ? textstring : ""));
}
int textwidth(const char* textstring) {
  return enter("textwidth", textstring).gfx.textwidth(cp866_from_utf8(textstring ? textstring : ""));
}

unsigned imagesize(int left, int top, int right, int bottom) {
  return enter("imagesize", left, top, right, bottom).gfx.imagesize(left, top, right, bottom);
}
// No buffer size is passed, so the caller must supply at least what imagesize gives for the same
// corners.
void getimage(int left, int top, int right, int bottom, void* bitmap) {
  enter("getimage", left, top, right, bottom, bitmap).gfx.getimage(left, top, right, bottom, bitmap);
}
// The bitmap carries no length here either: it must be a block that getimage has filled.
void putimage(int left, int top, const void* bitmap, int op) {
  enter("putimage", left, top, bitmap, op).gfx.putimage(left, top, bitmap, op);
}

}  // namespace korvelin
