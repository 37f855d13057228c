// The BIOS keyboard handler's work on the hardware state (vector 9 at start): shift flags,
// the type-ahead ring with US-layout characters, Ctrl+Break and Pause.
//
// Depends on: pc.h (the hardware state).
#include <array>

#include "platform/pc/pc.h"

namespace korvelin {

namespace {

// Turns scan codes, one per call, into shift flags and key words in the type-ahead ring. The
// prefixes E0 and E1 only change the state in pc.bios, so a code's meaning depends on those before
// it and codes must arrive in order. Ctrl, Alt and Shift act on press and release, other keys on
// the press alone. Pause is reported through the return value, Ctrl+Break through a pending flag
// in the DOS state.
constexpr std::uint8_t kCtrlScan = 0x1D, kLeftShiftScan = 0x2A, kRightShiftScan = 0x36;
constexpr std::uint8_t kAltScan = 0x38, kScrollScan = 0x46, kNumLockScan = 0x45;
constexpr std::uint8_t kCapsScan = 0x3A;

// Characters of scan codes 00h-39h: plain, with Shift, with Ctrl (0 = none; Ctrl and Alt
// with other keys give an extended key).
struct Chars {
  char plain, shift, ctrl;
};
// Indexed by scan code, so the blank entries must stay in place: 'a' is at 1Eh.
constexpr std::array<Chars, 0x3A> kChars = {{
    {0, 0, 0},          {27, 27, 27},       {'1', '!', 0},      {'2', '@', 0},
    {'3', '#', 0},      {'4', '$', 0},      {'5', '%', 0},      {'6', '^', 30},
    {'7', '&', 0},      {'8', '*', 0},      {'9', '(', 0},      {'0', ')', 0},
    {'-', '_', 31},     {'=', '+', 0},      {8, 8, 127},        {9, 0, 0},
    {'q', 'Q', 17},     {'w', 'W', 23},     {'e', 'E', 5},      {'r', 'R', 18},
    {'t', 'T', 20},     {'y', 'Y', 25},     {'u', 'U', 21},     {'i', 'I', 9},
    {'o', 'O', 15},     {'p', 'P', 16},     {'[', '{', 27},     {']', '}', 29},
    {13, 13, 10},       {0, 0, 0},          {'a', 'A', 1},      {'s', 'S', 19},
    {'d', 'D', 4},      {'f', 'F', 6},      {'g', 'G', 7},      {'h', 'H', 8},
    {'j', 'J', 10},     {'k', 'K', 11},     {'l', 'L', 12},     {';', ':', 0},
    {'\'', '"', 0},     {'`', '~', 0},      {0, 0, 0},          {'\\', '|', 28},
    {'z', 'Z', 26},     {'x', 'X', 24},     {'c', 'C', 3},      {'v', 'V', 22},
    {'b', 'B', 2},      {'n', 'N', 14},     {'m', 'M', 13},     {',', '<', 0},
    {'.', '>', 0},      {'/', '?', 0},      {0, 0, 0},          {'*', '*', 0},
    {0, 0, 0},          {' ', ' ', ' '},
}};

void set_flag(BiosDataArea& bda, std::uint8_t bit, bool on) {
  std::uint8_t f = bda.byte(BiosDataArea::kKeyboardFlags);
  bda.set_byte(BiosDataArea::kKeyboardFlags, static_cast<std::uint8_t>(on ? f | bit : f & ~bit));
}

std::uint16_t key_word(std::uint8_t scan, std::uint8_t ch) {
  // Scan 1Eh with 'a' (61h) gives 1E61h.
  return static_cast<std::uint16_t>(scan << 8 | ch);
}

}  // namespace

bool bios_keyboard_event(Pc& pc, std::uint8_t code) {
  BiosKeyboardState& st = pc.bios;
  BiosDataArea& bda = pc.bda;
  if (code == 0xE0) {
    st.e0 = true;
    return false;
  }
  if (code == 0xE1) {
    st.e1 = 1;
    return false;
  }
  // Tested before the modifiers, so the 1D inside the sequence does not set the Ctrl flag. On a
  // press e1 goes 1, 2, 0 and the third byte returns true. The release's 9D passes the masked test
  // too, but C5 is not 45, so it returns false.
  if (st.e1 > 0) {  // E1 1D 45 is Pause; E1 9D C5 its release
    if (st.e1 == 1 && (code & 0x7F) == kCtrlScan) {
      st.e1 = 2;
      return false;
    }
    bool pause = st.e1 == 2 && code == kNumLockScan;
    st.e1 = 0;
    return pause;
  }
  const bool extended = st.e0;
  // The prefix covers one code only; cleared before the returns below, it cannot mark the next key
  // as extended.
  st.e0 = false;
  const bool release = (code & 0x80) != 0;
  const std::uint8_t scan = code & 0x7F;
  const std::uint8_t flags = bda.byte(BiosDataArea::kKeyboardFlags);

  switch (scan) {
    case kCtrlScan:
      set_flag(bda, BiosDataArea::kCtrl, !release);
      return false;
    case kLeftShiftScan:
      if (!extended) set_flag(bda, BiosDataArea::kLeftShift, !release);  // E0 2A: a fake shift
      return false;
    case kRightShiftScan:
      if (!extended) set_flag(bda, BiosDataArea::kRightShift, !release);
      return false;
    case kAltScan:
      set_flag(bda, BiosDataArea::kAlt, !release);
      return false;
    case kCapsScan:
    case kNumLockScan:
      return false;
    default:
      break;
  }
  if (release) return false;

  if (scan == kScrollScan && extended && (flags & BiosDataArea::kCtrl)) {  // Ctrl+Break
    // Moving the head to the tail empties the ring, so the push of 0 finds room and becomes its
    // only entry.
    bda.set_word(BiosDataArea::kBufferHead, bda.word(BiosDataArea::kBufferTail));
    bda.ring_push(0);
    bda.set_byte(BiosDataArea::kBreakFlag, static_cast<std::uint8_t>(bda.byte(BiosDataArea::kBreakFlag) | 0x80));
    pc.dos.break_pending = true;
    return false;
  }
  if (scan == kScrollScan) return false;

  // Stays 0 for a key without a character, such as one held with Alt or past the table's end: F1
  // (3Bh) is pushed as 3B00h.
  std::uint8_t ch = 0;
  if (extended) {
    if (scan == 0x1C) ch = 13;       // keypad Enter
    else if (scan == 0x35) ch = '/';  // keypad /
  } else if (scan < kChars.size() && !(flags & BiosDataArea::kAlt)) {
    const Chars& c = kChars[scan];
    // Ctrl is tested before Shift, so Ctrl+Shift+C gives 3, not 'C'.
    if (flags & BiosDataArea::kCtrl) ch = static_cast<std::uint8_t>(c.ctrl);
    else if (flags & (BiosDataArea::kLeftShift | BiosDataArea::kRightShift)) ch = static_cast<std::uint8_t>(c.shift);
    else ch = static_cast<std::uint8_t>(c.plain);
  }
  bda.ring_push(key_word(scan, ch));  // a full ring drops the key, as the BIOS did
  return false;
}

// The prefixes are excluded because the key's own code is still to come: an extended key ends the
// pause with its second byte.
bool ends_pause(std::uint8_t code) { return code != 0xE0 && code != 0xE1 && !(code & 0x80); }

}  // namespace korvelin
