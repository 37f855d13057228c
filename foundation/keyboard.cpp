// The keyboard interrupt handler and its exit confirmation, the Ctrl flag, masked sections
// and the BIOS keyboard services of the figure programs.
//
// Depends on: figure.h (per-program details of the handler), the PC and graphics interfaces.
#include "foundation/keyboard.h"

#include <vector>

#include "foundation/figure.h"
#include "foundation/start.h"

namespace found {

interrupt_handler oldvect = nullptr;
int metka = 0;
textsettingstype info{};
void (*key_watch)(std::uint8_t code) = nullptr;

namespace {

constexpr int kKeyboardData = 0x60, kKeyboardControl = 0x61, kInterruptMask = 0x21;
constexpr unsigned char kHoldKeyboard = 0x02, kAllLines = 0x00;
constexpr unsigned kBios = 0x40;
constexpr unsigned kFlags = 0x17, kHead = 0x1A, kTail = 0x1C;
constexpr unsigned char kCtrlBit = 0x04;
constexpr std::uint8_t kCtrlMake = 0x1D, kCMake = 0x2E, kYMake = 0x15, kNMake = 0x31;

// The box in text-panel coordinates, and the rectangle saved beneath it.
constexpr int kX0 = 170, kY0 = 6, kX1 = 480, kY1 = 70;
constexpr int kSaveLeft = kX0 - 2, kSaveTop = kY0 - 2, kSaveRight = kX1 + 2, kSaveBottom = kY1 + 2;

// The screen beneath the box; reserved by newint_prepare, before the handler can run.
std::vector<unsigned char> box_image;

// The acknowledge pulse on port 61h after a read of port 60h.
void ack_keyboard() {
  const unsigned char k = inportb(kKeyboardControl);
  outportb(kKeyboardControl, static_cast<unsigned char>(k | 0x80));
  outportb(kKeyboardControl, static_cast<unsigned char>(k & 0x7F));
}

std::uint8_t read_key() {
  const auto code = static_cast<std::uint8_t>(inportb(kKeyboardData));
  if (fig.ack_port61) ack_keyboard();
  return code;
}

// Draws the box over the text panel and waits for Y or N; Y ends the program.
void confirm_exit() {
  const int colr = getcolor();
  setviewport(4, 356, 630, 470, 1);
  getimage(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom, box_image.data());
  setcolor(MAGENTA);
  rectangle(kX0, kY0, kX1, kY1);
  rectangle(kX0 + 2, kY0 + 2, kX1 - 2, kY1 - 2);
  setfillstyle(SOLID_FILL, LIGHTMAGENTA);
  floodfill((kX0 + kX1) / 2, (kY0 + kY1) / 2, MAGENTA);
  setcolor(WHITE);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(kX0 + 8, kY0 + 8, "ВЫХОД ИЗ ПРОГРАММЫ ?");
  const int h = textheight("В");
  outtextxy(kX0 + 120, kY0 + h + 8, "(Y/N)");

  const bool masked = fig.hold == poll_hold::masked_section;
  if (masked) mask_keyboard();
  else disable();
  std::uint8_t init;
  do {
    init = read_key();
  } while (init != kYMake && init != kNMake);
  if (masked) unmask_keyboard();
  else enable();

  if (init == kYMake) {
    closegraph();
    ctrl1();
    exit(1);
  }
  if (fig.ctrl1_on_n) ctrl1();
  // The screen and the drawing state come back before the handler is re-armed and clboard
  // lets interrupts in: a key served from then on finds everything in place, so a second
  // confirmation can neither save this box as the screen nor move the viewport under it.
  putimage(kSaveLeft, kSaveTop, box_image.data(), COPY_PUT);
  setviewport(4, 10, 630, 350, fig.clip_after_n);
  setcolor(colr);
  if (fig.saves_text_style) settextstyle(info.font, info.direction, info.charsize);
  else settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setvect(9, newint);
  clboard();
}

}  // namespace

void reset_exit_box() { box_image = {}; }

void newint_prepare() {
  metka = 0;
  key_watch = nullptr;
  box_image.resize(imagesize(kSaveLeft, kSaveTop, kSaveRight, kSaveBottom));
}

ctrl_outcome ctrl_rule(int metka_before, std::uint8_t code) {
  if (code == kCMake) return {metka_before, metka_before != 0};
  if (code == kCtrlMake) return {1, false};
  return {0, false};
}

void newint() {
  if (fig.saves_text_style) gettextsettings(&info);
  // Until the handler re-installs itself, a further key event goes to the previous handler.
  setvect(9, oldvect);
  oldvect();
  const std::uint8_t code = read_key();
  if (key_watch) key_watch(code);
  const ctrl_outcome seen = ctrl_rule(metka, code);
  metka = seen.metka;
  if (!seen.confirm) {
    setvect(9, newint);
    return;
  }
  confirm_exit();
}

void ask_exit() {
  if (fig.saves_text_style) gettextsettings(&info);
  confirm_exit();
}

void newint23() {}

void clboard() {
  disable();
  pokeb(kBios, kTail, peekb(kBios, kHead));
  enable();
}

void ctrl1() { pokeb(kBios, kFlags, static_cast<unsigned char>(peekb(kBios, kFlags) & ~kCtrlBit)); }

void mask_keyboard() { outportb(kInterruptMask, kHoldKeyboard); }
void unmask_keyboard() { outportb(kInterruptMask, kAllLines); }

}  // namespace found
