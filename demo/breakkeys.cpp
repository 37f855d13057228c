// The launcher's break keys: emptying the type-ahead buffer, the two Ctrl+C polls and the
// exit confirmation that runs as the break handler (vector 23h).
//
// Depends on: demo.h (grmode), the platform's DOS, PC and graphics services.
#include <vector>

#include "demo/demo.h"

namespace demo {

interrupt_handler ref;

namespace {

REGPACK dum;  // handed to intr when a poll raises vector 23h

constexpr int kCtrlC = 3;
// The confirmation box; the saved rectangle is two pixels wider on every side.
constexpr int x0 = 190, y0 = 400, x1 = 500, y1 = 460;
// Reserved before any box can come up, so that no allocation can fail while it is shown.
std::vector<unsigned char> map;

// Direct console input: the waiting character, or 0; never waits, ignores Ctrl+C.
int direct_key() { return bdos(6, 0xFF, 0) & 0xFF; }

void show_box() {
  getimage(x0 - 2, y0 - 2, x1 + 2, y1 + 2, map.data());
  setcolor(MAGENTA);
  rectangle(x0, y0, x1, y1);
  rectangle(x0 + 2, y0 + 2, x1 - 2, y1 - 2);
  setfillstyle(SOLID_FILL, LIGHTMAGENTA);
  floodfill((x0 + x1) / 2, (y0 + y1) / 2, MAGENTA);
  setcolor(WHITE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(x0 + 8, y0 + 8, "ВЫХОД ИЗ ПРОГРАММЫ ?");
  int line_h = textheight("В");
  outtextxy(x0 + 120, y0 + line_h + 8, "(Y/N)");
}

// After a failed start of hexa the screen is in text mode, where a box would not be seen.
void ask_in_text_mode() {
  textcolor(WHITE);
  gotoxy(30, 17);
  cprintf("ВЫХОД ИЗ ПРОГРАММЫ ? (Y/N)");
}

}  // namespace

void reset_box() {
  dum = {};
  map = {};
}

void reserve_box() { map.assign(imagesize(x0 - 2, y0 - 2, x1 + 2, y1 + 2), 0); }

void clboard() {
  disable();
  pokeb(0x40, 0x1C, peekb(0x40, 0x1A));
  enable();
}

void confirm() {
  ref = getvect(0x23);
  setvect(0x23, newCB);
  intr(0x23, &dum);
  setvect(0x23, ref);
}

void ctrl_c() {
  if (direct_key() == kCtrlC) confirm();
  else clboard();
}

void ctrl0_c() {
  if (direct_key() == kCtrlC) {
    setvect(0x23, ref);
    cleardevice();
    closegraph();
    clboard();
    exit(1);
  }
  clboard();
}

// Leaves the colour WHITE and the fill SOLID_FILL LIGHTMAGENTA: every caller sets its own.
void newCB() {
  const bool box = grmode != 0;
  if (box) show_box();
  else ask_in_text_mode();
  char ch = static_cast<char>(getch());
  for (;;) {
    if (ch == 'y' || ch == 'Y') {
      if (box) {
        cleardevice();
        closegraph();
      }
      exit(1);
    }
    if (ch == 'n' || ch == 'N') {
      clboard();
      if (box) {
        putimage(x0 - 2, y0 - 2, map.data(), COPY_PUT);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
      }
      return;
    }
    clboard();
    ch = static_cast<char>(getch());
  }
}

}  // namespace demo
