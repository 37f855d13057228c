// The face legend, face labels and the face cursor.
//
// Depends on: figure.h, keyboard.h, the graphics and DOS interfaces.
#include "foundation/cursor.h"

#include <cstdint>
#include <vector>

#include "foundation/figure.h"
#include "foundation/keyboard.h"

namespace found {

namespace {

constexpr int kRow = 30;  // legend row height

// Six faces give 90 + 30 * 6 = 270, four give 210.
int legend_bottom() { return 90 + kRow * static_cast<int>(fig.faces.size()); }

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

void icon1() {
  mask_keyboard();
  setcolor(MAGENTA);
  rectangle(15, 90, 180, legend_bottom());
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  // The fill runs over everything up to MAGENTA, so the separators and texts have to come after
  // it.
  floodfill(20, 95, MAGENTA);
  setcolor(LIGHTGREEN);
  for (int y = 90 + kRow; y < legend_bottom(); y += kRow) line(16, y, 179, y);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  int y = 92;
  for (const face_row& f : fig.faces) {
    setcolor(RED);
    outtextxy(18, y, f.digit);
    setcolor(LIGHTBLUE);
    outtextxy(18, y, f.legend);
    y += kRow;
  }
  unmask_keyboard();
}

void kursor(point* b, double* x, double* y, int xc, int yc, int* col, pointtype* pnt, int* ngrn) {
  const bool from_start = fig.cursor_masks == cursor_masking::from_start;
  if (from_start) mask_keyboard();
  const int X = static_cast<int>(*x), Y = static_cast<int>(*y);
  const std::int16_t pt[16] = {i16(X),      i16(Y),      i16(X),      i16(Y - 7),
                               i16(X - 2),  i16(Y - 5),  i16(X - 11), i16(Y - 14),
                               i16(X - 11), i16(Y - 11), i16(X - 14), i16(Y - 11),
                               i16(X - 5),  i16(Y - 2),  i16(X - 7),  i16(Y)};
  setcolor(YELLOW);
  fillpoly(8, pt);  // filled with the style icon1 left: solid LIGHTGRAY
  // The 15 by 15 box is taken with the arrow already in it, so XORing it back at the same place
  // clears the arrow.
  std::vector<unsigned char> imkursor(imagesize(xc, yc, X, Y));
  getimage(xc, yc, X, Y, imkursor.data());
  if (!from_start) mask_keyboard();

  int cx = xc, cy = yc;
  // One pixel along one axis: the first put takes the cursor off, the second puts it on.
  auto move = [&](int& along, int target) {
    // No put at all here: a single one would take the cursor off and leave it off.
    if (along == target) return;
    putimage(cx, cy, imkursor.data(), XOR_PUT);
    along += along > target ? -1 : 1;
    putimage(cx, cy, imkursor.data(), XOR_PUT);
  };
  for (int k = 0; k < 3; ++k) {
    const int tx = pnt[k].x - 14, ty = pnt[k].y - 14;
    const int d = ngrn[k];
    // Each turn moves at most one pixel on each axis, so the path is diagonal until one axis
    // arrives, then straight: 3 across and 1 down takes three turns and three pace() calls.
    while (cx != tx || cy != ty) {
      move(cy, ty);
      move(cx, tx);
      pace();
    }
    // This has to come first: it leaves the face colour current, and circle and getcolor below
    // both use it.
    txtgrn(d);
    *x = cx + 14;
    *y = cy + 14;
    circle(static_cast<int>(*x), static_cast<int>(*y), 2);
    col[k] = getcolor();
    delay(300);
    b[k].x = *x;
    b[k].y = *y;
  }
  // The motion ends with the cursor on the screen, so one more put takes it off.
  putimage(cx, cy, imkursor.data(), XOR_PUT);
  unmask_keyboard();
}

void txtgrn(int num) {
  // '3' is 51 and gives k = 3, table index 2 and row top 150; '0', or '7' with six faces, returns
  // with the drawing colour unchanged.
  const int k = num - '0';
  if (k < 1 || k > static_cast<int>(fig.faces.size())) return;
  const face_row& f = fig.faces[static_cast<std::size_t>(k - 1)];
  const int top = 90 + kRow * (k - 1);
  setcolor(WHITE);
  rectangle(15, top, 180, top + kRow);
  setfillstyle(SOLID_FILL, RED);
  floodfill(20, top + 5, WHITE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setcolor(WHITE);
  outtextxy(18, top + 2, f.label);
  if (f.pause_ms > 0) delay(f.pause_ms);
  setcolor(f.colour);
}

void icon2() {
  mask_keyboard();
  setcolor(MAGENTA);
  // txtgrn drew WHITE over parts of the frame, so it is closed in MAGENTA again before the fill; a
  // gap would let BLACK spill out.
  rectangle(15, 90, 180, legend_bottom());
  setfillstyle(SOLID_FILL, BLACK);
  floodfill(20, 95, MAGENTA);
  setcolor(BLACK);
  rectangle(15, 90, 180, legend_bottom());
  unmask_keyboard();
}

}  // namespace found
