// The BIOS keyboard handler's work on the hardware state alone: flags, ring, prefixes; the
// mouse driver's presses.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/pc.h"

namespace korvelin {
namespace {

// Sends all the codes first and only then empties the ring, oldest key first. The ring holds 15
// keys, so a longer run of typing in one call would lose the rest.
std::vector<std::uint16_t> feed(Pc& pc, std::initializer_list<std::uint8_t> codes) {
  for (std::uint8_t c : codes) bios_keyboard_event(pc, c);
  std::vector<std::uint16_t> keys;
  while (!pc.bda.ring_empty()) keys.push_back(pc.bda.ring_pop());
  return keys;
}

TEST(BiosKeyboard, CharactersAndExtendedKeys) {
  struct Case {
    const char* name;
    // The raw bytes from the keyboard: a press is the make code, a release the same code plus
    // 0x80, and E0 goes before the keys of the extended block.
    std::initializer_list<std::uint8_t> codes;
    std::vector<std::uint16_t> keys;
  };
  // Each expected word has the scan code in its high byte and the character in its low byte:
  // 0x2E63 is key 0x2E with 'c' (0x63). Shift makes that 0x43, Ctrl makes it 3, and a key without
  // a character has 0 there.
  const Case cases[] = {
      {"c", {0x2E, 0xAE}, {0x2E63}},
      {"shift c", {0x2A, 0x2E, 0xAE, 0xAA}, {0x2E43}},
      {"ctrl c gives 3", {0x1D, 0x2E, 0xAE, 0x9D}, {0x2E03}},
      {"right ctrl c gives 3", {0xE0, 0x1D, 0x2E, 0xAE, 0xE0, 0x9D}, {0x2E03}},
      {"left arrow: 0 then the scan code", {0xE0, 0x4B, 0xE0, 0xCB}, {0x4B00}},
      {"f10", {0x44, 0xC4}, {0x4400}},
      {"enter and esc", {0x1C, 0x9C, 0x01, 0x81}, {0x1C0D, 0x011B}},
      {"a fake shift does not shift", {0xE0, 0x2A, 0x2E, 0xAE}, {0x2E63}},
      {"releases alone give nothing", {0xAE, 0x9D, 0xC5}, {}},
      {"alt x is an extended key", {0x38, 0x2D, 0xAD, 0xB8}, {0x2D00}},
      {"tab gives 9, shift tab an extended key", {0x0F, 0x8F, 0x2A, 0x0F, 0x8F, 0xAA}, {0x0F09, 0x0F00}},
  };
  for (const Case& c : cases) {
    // The held modifiers are kept in the Pc, so a new one for each case keeps one row's Shift or
    // Ctrl out of the next.
    Pc pc;
    EXPECT_EQ(feed(pc, c.codes), c.keys) << c.name;
  }
}

TEST(BiosKeyboard, CtrlFlagIsBitTwo) {
  Pc pc;
  bios_keyboard_event(pc, 0x1D);
  EXPECT_EQ(pc.bda.byte(0x17) & 0x04, 0x04);
  bios_keyboard_event(pc, 0x2A);
  // The whole byte is compared: Ctrl is bit 2 and left Shift is bit 1, so both held give 6.
  // Releasing Ctrl (0x9D) must clear its own bit and leave 2.
  EXPECT_EQ(pc.bda.byte(0x17), 0x04 | 0x02);
  bios_keyboard_event(pc, 0x9D);
  EXPECT_EQ(pc.bda.byte(0x17), 0x02);
}

TEST(BiosKeyboard, FullRingDropsTheNewKey) {
  Pc pc;
  // There is no release between the presses, as when a held key repeats. Fifteen find room and the
  // last five are dropped.
  for (int i = 0; i < 20; ++i) bios_keyboard_event(pc, 0x1E);  // 'a' pressed twenty times
  int n = 0;
  while (!pc.bda.ring_empty()) {
    EXPECT_EQ(pc.bda.ring_pop(), 0x1E61);
    ++n;
  }
  EXPECT_EQ(n, 15);  // 16 words, one always free
  // Head (0x1A) and tail (0x1C) being equal means an empty ring. That is why one word stays free:
  // with all 16 used, a full ring would look empty.
  EXPECT_EQ(pc.bda.word(0x1A), pc.bda.word(0x1C));
}

TEST(BiosKeyboard, CtrlBreakEmptiesTheRingAndRaisesTheBreak) {
  Pc pc;
  // Ctrl+Break comes as E0 46 while Ctrl is down. The 'a' typed first must be gone afterwards,
  // leaving a single zero word in the ring.
  auto keys = feed(pc, {0x1E, 0x9E, 0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D});
  EXPECT_EQ(keys, std::vector<std::uint16_t>{0x0000});
  EXPECT_TRUE(pc.dos.break_pending);
  EXPECT_EQ(pc.bda.byte(0x71) & 0x80, 0x80);
}

TEST(BiosKeyboard, PauseIsTheE1Sequence) {
  Pc pc;
  std::vector<bool> pause;
  for (std::uint8_t c : std::initializer_list<std::uint8_t>{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) pause.push_back(bios_keyboard_event(pc, c));
  // Only the third code, which completes the press half of the sequence, reports a pause. The
  // release half (E1 9D C5) must not report a second one.
  EXPECT_EQ(pause, (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(pc.bda.byte(0x17), 0);  // the Ctrl inside the sequence is not a Ctrl
  EXPECT_TRUE(pc.bda.ring_empty());
}

TEST(BiosDataArea, EmptyingTheRingLikeClboard) {
  Pc pc;
  feed(pc, {});
  bios_keyboard_event(pc, 0x1E);
  bios_keyboard_event(pc, 0x30);
  // One byte is enough to make the pointers equal, because the whole ring lies below offset 0x100
  // and both high bytes are 0.
  pc.bda.set_byte(0x1C, pc.bda.byte(0x1A));  // low byte of the head into the tail
  EXPECT_TRUE(pc.bda.ring_empty());
}

TEST(BiosDataArea, StrayPointersStayInsideTheRing) {
  Pc pc;
  pc.bda.set_word(0x1C, 0x00F1);  // a program wrote nonsense into the tail
  EXPECT_TRUE(pc.bda.ring_push(0x1E61));
  // Looks at the bytes before the ring, which starts at 0x1E, for a key written in the wrong
  // place. The head and tail words and the flag byte at 0x17 are left out.
  for (std::uint16_t off = 0; off < 0x1E; ++off) {
    if (off != 0x1A && off != 0x1B && off != 0x1C && off != 0x1D && off != 0x17) {
      EXPECT_EQ(pc.bda.byte(off), 0) << off;
    }
  }
}

TEST(KeyboardController, LatchKeepsTheCodeUntilTheNext) {
  KeyboardController k;
  EXPECT_FALSE(k.latch_next());
  k.queue = {0x2E, 0xAE};
  EXPECT_TRUE(k.latch_next());
  EXPECT_EQ(k.port60, 0x2E);
  // A newly latched code starts out as not yet read by the program.
  EXPECT_FALSE(k.program_read);
  EXPECT_TRUE(k.latch_next());
  EXPECT_EQ(k.port60, 0xAE);
  EXPECT_FALSE(k.latch_next());
  // With the queue empty the latch reports false and the port goes on showing the last code.
  EXPECT_EQ(k.port60, 0xAE);
}

// Calls the mouse service with the function number in AX and the other registers zero. The answers
// come back in the same registers.
REGPACK ask(Mouse& m, std::uint16_t ax) {
  REGPACK r{};
  r.r_ax = ax;
  mouse_service(m, r);
  return r;
}

TEST(MouseDriver, PressesAreTakenOneByOneOldestFirstAndAFullQueueDropsTheNew) {
  Mouse m;
  // Press i is made at (i, 100 + i), so the place in CX and DX tells which press was taken. Two
  // more are made than the queue can hold.
  for (int i = 0; i < static_cast<int>(Mouse::kQueued) + 2; ++i) m.press(i, 100 + i);
  for (int i = 0; i < static_cast<int>(Mouse::kQueued); ++i) {
    const REGPACK r = ask(m, kTakePress);
    ASSERT_EQ(r.r_bx, 1) << i;
    EXPECT_EQ(r.r_cx, i);
    EXPECT_EQ(r.r_dx, 100 + i);
  }
  EXPECT_EQ(ask(m, kTakePress).r_bx, 0) << "the two presses that found the queue full";
  // Function 5 still counts every press and gives the last one's place.
  const REGPACK five = ask(m, 5);
  // The count includes the two dropped presses, and the place is that of the very last one, number
  // kQueued + 1, which never got into the queue.
  EXPECT_EQ(five.r_bx, Mouse::kQueued + 2);
  EXPECT_EQ(five.r_cx, Mouse::kQueued + 1);
  EXPECT_EQ(five.r_dx, 100 + Mouse::kQueued + 1);
}

TEST(MouseDriver, FunctionFiveAndTheResetForgetTheQueue) {
  // Function 0 is the reset and 5 asks for the presses of a button. After either, taking a press
  // must find none, yet a new press must be queued as usual.
  for (const std::uint16_t forget : {std::uint16_t{0}, std::uint16_t{5}}) {
    Mouse m;
    m.press(1, 2);
    m.press(3, 4);
    ask(m, forget);
    EXPECT_EQ(ask(m, kTakePress).r_bx, 0) << forget;
    m.press(5, 6);
    const REGPACK r = ask(m, kTakePress);
    EXPECT_EQ(r.r_bx, 1);
    EXPECT_EQ(r.r_cx, 5);
  }
}

}  // namespace
}  // namespace korvelin
