// The keyboard handler and its exit confirmation as the tetrahedron program has it (the
// test table): interrupts off while polling, no acknowledge pulse, the BIOS Ctrl flag left
// on N, the drawing window without clipping and triplex 1 after N; Y; the BIOS services.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/keyboard.h"
#include "foundation/panel.h"
#include "tests/foundation/on_machine.h"

namespace found::test {
namespace {

using korvelin::BiosDataArea;

class Handler : public OnMachine {
 protected:
  // A lesson moment to interrupt: a page in the panel, the drawing window, GREEN, sans 2.
  void lesson() {
    static const page_line page[] = {{"   Найдем точки пересечения прямых  AB и AC (или AC"},
                                     {" BC) и их проекций .Через эти точки проведем прямую"}};
    panel_page(SANS_SERIF_FONT, 2, 23, page);
    setcolor(GREEN);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  }
};

TEST_F(Handler, NPutsTheScreenBackAndTheTetrahedronProgramsState) {
  start("100:ctrl+c 150:x 200:n", true);
  lesson();
  const std::vector<std::uint8_t> before = screen();
  delay(1000);
  EXPECT_EQ(m->now_ms(), 1100) << "the 100 ms of the box do not count for the delay";
  EXPECT_EQ(screen(), before);
  const korvelin::Viewport& vp = m->gfx.viewport();
  EXPECT_EQ(vp.left, 4);
  EXPECT_EQ(vp.top, 10);
  EXPECT_EQ(vp.right, 630);
  EXPECT_EQ(vp.bottom, 350);
  EXPECT_FALSE(vp.clip);
  EXPECT_EQ(getcolor(), GREEN);
  textsettingstype ts{};
  gettextsettings(&ts);
  EXPECT_EQ(ts.font, TRIPLEX_FONT);
  EXPECT_EQ(ts.charsize, 1);
  EXPECT_NE(m->pc.bda.byte(BiosDataArea::kKeyboardFlags) & BiosDataArea::kCtrl, 0)
      << "no ctrl1 on N: the BIOS still thinks Ctrl is held";
  EXPECT_TRUE(m->pc.bda.ring_empty());
  EXPECT_EQ(m->pc.vectors[9], &newint);
  EXPECT_TRUE(m->pc.cpu.interrupt_flag);

  // The poll: interrupts off around it, no masked section, no port 61h.
  const std::vector<std::string> c = calls();
  const auto save = std::find(c.begin(), c.end(), "getimage 168 4 482 72");
  ASSERT_NE(save, c.end());
  const auto off = std::find(save, c.end(), "disable");
  const auto on = std::find(off, c.end(), "enable");
  ASSERT_NE(on, c.end());
  EXPECT_EQ(std::count(off, on, "inportb 96"), 5) << "C and Ctrl released, x pressed and released, N";
  EXPECT_EQ(std::count(c.begin(), c.end(), "inportb 97"), 0);
  EXPECT_EQ(std::find(save, on, "outportb 33 2"), on);
  const std::vector<std::string> tail(on + 1, on + 7);
  const std::vector<std::string> expect = {"putimage 168 4 0", "setviewport 4 10 630 350 0", "setcolor 2",
                                           "settextstyle 1 0 1", "setvect 9", "disable"};
  EXPECT_EQ(tail, expect);
}

TEST_F(Handler, YClosesGraphicsClearsTheCtrlFlagAndEndsWithStatusOne) {
  start("100:ctrl+c 200:y", true);
  lesson();
  try {
    delay(1000);
    ADD_FAILURE() << "the program went on after Y";
  } catch (const korvelin::ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_FALSE(m->graphics_mode);
  EXPECT_EQ(m->pc.bda.byte(BiosDataArea::kKeyboardFlags) & BiosDataArea::kCtrl, 0);
  EXPECT_EQ(m->pc.vectors[9], oldvect) << "the previous handler stays in place";
  const std::vector<std::string> c = calls();
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(c.end() - 4, c.end()),
            (std::vector<std::string>{"closegraph", "peekb 64 23", "pokeb 64 23 0", "exit 1"}));
}

TEST_F(Handler, TheBoxIsDrawnOverThePanelAtItsPlace) {
  start("100:ctrl+c 150:shot 200:n", true);
  lesson();
  const std::vector<std::uint8_t> before = screen();
  delay(1000);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool saved = x >= 172 && x <= 486 && y >= 360 && y <= 428;
      if (!saved) {
        ASSERT_EQ(shot_px(150, x, y), before[static_cast<std::size_t>(y * 640 + x)]) << x << "," << y;
      }
    }
  EXPECT_EQ(shot_px(150, 174, 362), MAGENTA);
  EXPECT_EQ(shot_px(150, 176, 364), MAGENTA);
  EXPECT_EQ(shot_px(150, 484, 426), MAGENTA);
  EXPECT_EQ(shot_px(150, 175, 363), before[363 * 640 + 175]) << "the ring between the frames";
  EXPECT_EQ(shot_px(150, 178, 366), LIGHTMAGENTA);
  EXPECT_EQ(shot_px(150, 480, 422), LIGHTMAGENTA);
}

TEST_F(Handler, ClboardEmptiesTheRingAndCtrl1ClearsOnlyTheCtrlBit) {
  start();
  BiosDataArea& bda = m->pc.bda;
  for (int k : {0x2E03, 0x1E61, 0x0000}) bda.ring_push(static_cast<std::uint16_t>(k));
  bda.set_byte(BiosDataArea::kKeyboardFlags, 0x0F);
  disable();
  clboard();
  EXPECT_TRUE(bda.ring_empty());
  EXPECT_TRUE(m->pc.cpu.interrupt_flag);
  ctrl1();
  EXPECT_EQ(bda.byte(BiosDataArea::kKeyboardFlags), 0x0B);
  ctrl1();
  EXPECT_EQ(bda.byte(BiosDataArea::kKeyboardFlags), 0x0B);
}

TEST_F(Handler, TheEmptyBreakHandlerKeepsTheProgramRunning) {
  start("100:ctrl+break 200:ctrl+c 300:n", true);
  setvect(0x23, newint23);
  delay(1000);
  // Raised directly and by DOS's break check for the Ctrl+Break: DOS's own handler would
  // have ended the program.
  korvelin::REGPACK regs{};
  EXPECT_NO_THROW(intr(0x23, &regs));
  EXPECT_NO_THROW(kbhit());
  EXPECT_TRUE(m->graphics_mode);
}

}  // namespace
}  // namespace found::test
