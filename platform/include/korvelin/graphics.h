// The graphics interface the three programs draw through: a 640x480 screen in 16 colours,
// named and shaped as the old graphics library's calls. Every call is a platform entry
// point: it is traced and it is where a pending interrupt is taken. Texts are UTF-8.
#pragma once

#include <cstdint>

namespace korvelin {

enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGALO = 0, VGAMED = 1, VGAHI = 2 };

enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18,
};

enum COLORS {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

enum line_styles { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum fill_patterns {
  EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL, LTBKSLASH_FILL,
  HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL, CLOSE_DOT_FILL, USER_FILL
};

enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3 };
enum text_directions { HORIZ_DIR = 0, VERT_DIR = 1 };
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

// A pixel position as the old library kept it: two 16-bit signed ints.
struct pointtype {
  std::int16_t x, y;
};

// The text style record that gettextsettings fills.
struct textsettingstype {
  std::int16_t font, direction, charsize, horiz, vert;
};

// A stroked font linked into the program; registerbgifont makes it available to settextstyle.
struct bgi_font {
  int number;  // the font number settextstyle selects it by
};
extern const bgi_font triplex_font;
extern const bgi_font sansserif_font;

int registerbgifont(const bgi_font& font);

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
int graphresult();
const char* grapherrormsg(int errorcode);
void closegraph();
void cleardevice();
int getmaxx();
int getmaxy();

void setviewport(int left, int top, int right, int bottom, int clip);
void clearviewport();

void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();

void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void setlinestyle(int linestyle, unsigned upattern, int thickness);

void setfillstyle(int pattern, int color);
void floodfill(int x, int y, int border);
// numpoints vertices as x, y pairs of 16-bit ints, as the old programs pass them.
void fillpoly(int numpoints, const std::int16_t* polypoints);
void fillpoly(int numpoints, const pointtype* polypoints);

void settextstyle(int font, int direction, int charsize);
void gettextsettings(textsettingstype* texttypeinfo);
void outtextxy(int x, int y, const char* textstring);
int textheight(const char* textstring);
int textwidth(const char* textstring);

unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

}  // namespace korvelin
