// The PC's hardware as the programs see it: the keyboard controller behind port 60h, the
// interrupt controller's mask at port 21h, the processor's interrupt flag, the interrupt
// vectors and the BIOS data area. Each piece is a small struct a test can build alone.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "korvelin/dos.h"

namespace korvelin {

// The keyboard controller: key events wait in a queue; the one delivered last is latched in
// port 60h until the next is delivered.
struct KeyboardController {
  std::deque<std::uint8_t> queue;  // scan codes that arrived and are not yet latched
  std::uint8_t port60 = 0;         // the latched scan code
  bool program_read = true;        // the program has read the latched code since latching
  std::uint8_t port61 = 0;         // port 61h as last written (bit 7: acknowledge)

  // Latches the next queued code into port 60h; false when none is queued.
  bool latch_next();
};

// The interrupt controller's mask register (port 21h): a set bit holds that line.
struct InterruptController {
  static constexpr std::uint8_t kKeyboardLine = 0x02;  // IRQ 1
  std::uint8_t mask = 0x00;
  bool keyboard_masked() const { return (mask & kKeyboardLine) != 0; }
};

// The processor's interrupt flag and how deep in interrupt handlers it runs.
struct Cpu {
  bool interrupt_flag = true;
  int handler_depth = 0;        // nested handlers running now
  long handler_ms = 0;          // machine time spent in outermost handlers so far
};

// The BIOS data area, segment 40h: the keyboard flags at 17h and the type-ahead ring of 16
// words at 1Eh..3Dh, with its head and tail offsets at 1Ah and 1Ch.
struct BiosDataArea {
  static constexpr std::uint16_t kKeyboardFlags = 0x17;  // bit 2 Ctrl, bit 3 Alt, bits 0-1 Shift
  static constexpr std::uint16_t kBufferHead = 0x1A;
  static constexpr std::uint16_t kBufferTail = 0x1C;
  static constexpr std::uint16_t kBufferStart = 0x1E;
  static constexpr std::uint16_t kBufferEnd = 0x3E;      // one past the last word
  static constexpr std::uint16_t kBreakFlag = 0x71;      // bit 7: Ctrl+Break was pressed
  static constexpr std::uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;

  BiosDataArea();
  std::array<std::uint8_t, 256> bytes{};

  std::uint8_t byte(std::uint16_t offset) const { return bytes[offset & 0xFF]; }
  void set_byte(std::uint16_t offset, std::uint8_t v) { bytes[offset & 0xFF] = v; }
  std::uint16_t word(std::uint16_t offset) const;
  void set_word(std::uint16_t offset, std::uint16_t v);

  bool ring_empty() const { return word(kBufferHead) == word(kBufferTail); }
  // Adds a key (character in the low byte, scan code in the high byte); false and nothing
  // changed when the ring is full, as the BIOS dropped the key then.
  bool ring_push(std::uint16_t key);
  // The key at the head, without taking it; 0 when the ring is empty.
  std::uint16_t ring_peek() const;
  std::uint16_t ring_pop();
};

// DOS's own state for the console.
struct DosState {
  bool break_pending = false;       // Ctrl+Break seen; vector 23h runs at the next check
  int pending_scan = -1;            // second byte of an extended key still to be read
  // The mode the program switched to (the launcher's chooser: false a lesson, true an
  // exercise), which the children it starts inherit; unset: the run's own.
  std::optional<bool> exercise;
};

// The BIOS keyboard handler's own state between interrupts.
struct BiosKeyboardState {
  bool e0 = false;                  // the previous code was the E0 prefix
  int e1 = 0;                       // bytes of an E1 sequence seen so far
};

// The mouse as its driver (INT 33h) keeps it: left-button presses since the driver was last
// asked, and where the last one was, in screen pixels; and the presses not yet taken one by
// one, oldest first, each with its pixel. The queue holds kQueued presses; a press that finds
// it full is left out of it (still counted), as the BIOS ring drops a key.
struct Mouse {
  struct Press {
    int x, y;
  };
  static constexpr std::size_t kQueued = 16;
  int presses = 0;
  int x = 0, y = 0;
  std::deque<Press> queue;
  void press(int at_x, int at_y) {
    ++presses;
    x = at_x;
    y = at_y;
    if (queue.size() < kQueued) queue.push_back({at_x, at_y});
  }
};

// The mouse driver's services through INT 33h, by AX: 0 reset (AX = FFFFh installed, BX = 2
// buttons, presses forgotten), 5 with BX = 0 the left button's presses (AX = buttons down,
// none after a click; BX = presses since the last call, then forgotten with the queue; CX,
// DX = the last press). The platform's own kTakePress takes the oldest queued press: BX = 1
// and CX, DX its pixel, or BX = 0 when none waits. Other functions leave the registers alone.
inline constexpr std::uint16_t kTakePress = 0x00F5;
void mouse_service(Mouse& mouse, REGPACK& r);

struct Pc {
  KeyboardController kbd;
  Mouse mouse;
  InterruptController pic;
  Cpu cpu;
  BiosDataArea bda;
  DosState dos;
  BiosKeyboardState bios;
  std::array<interrupt_handler, 256> vectors{};
};

// What the BIOS handler does with one scan code, on the hardware state alone: flags, ring,
// Ctrl+Break. Returns true when the code was the Pause key (the machine then halts).
bool bios_keyboard_event(Pc& pc, std::uint8_t code);
// Whether a code latched while the machine is paused ends the pause: a key's press.
bool ends_pause(std::uint8_t code);

}  // namespace korvelin
