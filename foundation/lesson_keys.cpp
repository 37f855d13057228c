// The pupil's keys and clicks; see lesson_keys.h and lesson.h.
//
// Depends on: keyboard.h (oldvect, clboard, the key watch), the PC and DOS interfaces.
#include <array>

#include "foundation/keyboard.h"
#include "foundation/lesson.h"
#include "foundation/lesson_keys.h"
#include "foundation/start.h"

namespace found {

namespace {

constexpr unsigned kBios = 0x40;
constexpr unsigned kFlags = 0x17, kHead = 0x1A, kTail = 0x1C;
constexpr unsigned kRingStart = 0x1E, kRingEnd = 0x3E;
constexpr unsigned char kShiftBits = 0x03;
constexpr int kMouse = 0x33;
constexpr std::uint16_t kForgetPresses = 0x05, kTakePress = 0xF5;  // the driver's functions

interrupt_handler bios_handler;  // vector 9 as found

// The keys taken from the BIOS ring and the clicks taken from the mouse driver, in the order
// they came, oldest first; a full queue drops the new one, as the BIOS ring does.
std::array<pupil_input, 16> queue;
std::size_t first = 0, count = 0;
bool queued_now = false;       // this key event put a key at the queue's end
std::array<bool, 128> held{};  // keys down, by scan code

void put(const pupil_input& in) {
  if (count < queue.size()) queue[(first + count++) % queue.size()] = in;
}

// The clicks the mouse driver has queued since last asked, each at its own pixel: they came
// before whatever comes now.
void take_clicks() {
  for (;;) {
    REGPACK r{};
    r.r_ax = kTakePress;
    intr(kMouse, &r);
    if (r.r_bx == 0) return;
    pupil_input c;
    c.click = true;
    c.x = r.r_cx;
    c.y = r.r_dx;
    put(c);
    queued_now = false;  // the queue no longer ends with the last key
  }
}

// Between newint and the BIOS handler: the BIOS handler puts the key in its ring; it is
// taken out at once, with the Shift state of this moment, after the clicks that came first.
void lesson_keys() {
  bios_handler();
  take_clicks();
  const bool shift = (peekb(kBios, kFlags) & kShiftBits) != 0;
  while (peek(kBios, kHead) != peek(kBios, kTail)) {
    const unsigned head = peek(kBios, kHead);
    const unsigned word = peek(kBios, head);
    poke(kBios, kHead, head + 2 >= kRingEnd ? kRingStart : head + 2);
    if (count == queue.size()) continue;
    queued_now = true;
    pupil_input k;
    k.scan = static_cast<int>(word >> 8);
    k.ch = static_cast<int>(word & 0xFF);
    k.shift = shift;
    put(k);
  }
}

// The event's scan code, as newint read it: a key held down repeats its make code; a
// repeat that finds keys waiting is dropped, so that the cursor stops where the key is let go.
void watch(std::uint8_t code) {
  const bool queued = queued_now;
  queued_now = false;
  if (code == 0xE0 || code == 0xE1) return;  // a prefix: its key follows
  const std::size_t scan = code & 0x7F;
  if (code & 0x80) {
    held[scan] = false;
    return;
  }
  if (held[scan] && queued && count > 1) --count;
  held[scan] = true;
}

pupil_input next(bool at_page) {
  for (;;) {
    if (at_page && lesson_page_turned()) {
      pupil_input t;
      t.turned = true;
      return t;
    }
    take_clicks();
    if (count > 0) {
      const pupil_input k = queue[first];
      first = (first + 1) % queue.size();
      --count;
      return k;
    }
    // The ring is always empty here: DOS's direct console input only lets time pass.
    bdos(6, 0xFF, 0);
  }
}

}  // namespace

void lesson_keys_install() {
  bios_handler = getvect(9);
  setvect(9, lesson_keys);
  key_watch = watch;
  first = count = 0;
  queued_now = false;
  held = {};
}

void reset_lesson_keys() {
  bios_handler = nullptr;
  queue = {};
  first = count = 0;
  queued_now = false;
  held = {};
}

pupil_input next_input() { return next(false); }

pupil_input page_input() { return next(true); }

void forget_input() {
  count = 0;  // the handler runs only at a platform call, never between two statements
  REGPACK r{};
  r.r_ax = kForgetPresses;  // the left button's presses, and the driver's queue with them
  intr(kMouse, &r);
}

}  // namespace found
