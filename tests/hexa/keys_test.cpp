// The exit confirmation in the running cube program, driven by key scripts: where the box
// opens, what N puts back, what Y ends, which key orders count as Ctrl+C, what the box
// passes over, the cursor's masked motion, and Pause.
#include <gtest/gtest.h>

#include "hexa/hexa.h"
#include "tests/hexa/hexa_run.h"

namespace hexa_test {
namespace {

constexpr long kPlainEnd = 50898;
const std::string kBoxSave = "getimage 168 4 482 72";

// In task 0, 12008-13008 is a delay of demo0 with the drawing window (clipping on) as the
// viewport and the page ftxt7 in the panel.
constexpr long kCtrlC = 12500, kAnswer = 13000;

// The run's main flow made the same calls as the run without keys.
void expect_same_calls(const ProgramRun& r) { EXPECT_EQ(calls(main_flow(r.trace)), calls(plain_run().trace)); }

// Pixels of two pictures that differ inside / outside the rectangle saved under the box.
Diff box_diff(const Picture& a, const Picture& b) { return diff(a, b, 172, 360, 486, 428); }

TEST(ExitConfirmation, CtrlCOpensTheBoxOverThePanelAndNPutsEverythingBack) {
  const ProgramRun r = run_hexa("12400:shot 12500:ctrl+c 12600:shot 13000:n 13100:shot");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture before = shot(r, "hexa-1-012400.png");
  const Picture box = shot(r, "hexa-1-012600.png");
  const Picture after = shot(r, "hexa-1-013100.png");

  // The box: two MAGENTA frames, LIGHTMAGENTA inside the inner one, WHITE text, and the
  // ring between the frames showing what the panel showed.
  const Diff d = box_diff(before, box);
  EXPECT_EQ(d.outside, 0);
  EXPECT_GT(d.inside, 1000);
  for (auto [x, y] : {std::pair{174, 362}, {484, 426}, {330, 362}, {174, 400}, {176, 364}, {482, 424}, {330, 424}})
    EXPECT_EQ(box.at(x, y), hexa::MAGENTA) << x << "," << y;
  for (auto [x, y] : {std::pair{175, 363}, {483, 425}, {300, 363}, {172, 360}, {486, 428}})
    EXPECT_EQ(box.at(x, y), before.at(x, y)) << x << "," << y;
  EXPECT_EQ(box.at(178, 422), hexa::LIGHTMAGENTA);
  EXPECT_EQ(box.at(480, 366), hexa::LIGHTMAGENTA);
  EXPECT_GT(box.count(hexa::WHITE, 178, 366, 480, 422), 300);
  EXPECT_EQ(box.count(hexa::GREEN, 178, 366, 480, 422), 0) << "the panel's colour is gone inside the box";

  // N: every pixel as it was.
  EXPECT_EQ(box_diff(before, after).inside, 0);
  EXPECT_EQ(box_diff(before, after).outside, 0);

  // The run goes on with the same calls at the same times, shifted by the box's 500 ms, to
  // the same final screen.
  const ProgramRun& plain = plain_run();
  const std::vector<Call> flow = main_flow(r.trace);
  ASSERT_EQ(flow.size(), plain.trace.size());
  for (std::size_t i = 0; i < flow.size(); ++i) {
    const long shift = plain.trace[i].ms > kCtrlC ? kAnswer - kCtrlC : 0;
    ASSERT_EQ(flow[i], (Call{plain.trace[i].ms + shift, plain.trace[i].call})) << i;
  }
  EXPECT_EQ(shot_named(r, "hexa-1-end-"), shot_name("hexa-1-end-", kPlainEnd + 500));
  EXPECT_EQ(shot(r, shot_named(r, "hexa-1-end-")), shot(plain, shot_named(plain, "hexa-1-end-")));

  // The handler's last word: the drawing window, the colour and the text style of before.
  std::vector<std::string> tail;
  for (const Call& c : r.trace)
    if (c.ms == kAnswer) tail.push_back(c.call);
  const std::vector<std::string> expect = {"inportb 97", "outportb 97 128", "outportb 97 0",
                                           "outportb 33 0", "peekb 64 23", "pokeb 64 23 0",
                                           "putimage 168 4 0", "setviewport 4 10 630 350 1", "setcolor 2",
                                           "settextstyle 3 0 2", "setvect 9"};
  ASSERT_GE(tail.size(), expect.size());
  EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.begin() + static_cast<long>(expect.size())), expect);
}

TEST(ExitConfirmation, YEndsAtOnceWithStatusOneAndGraphicsClosed) {
  const ProgramRun r = run_hexa("12500:ctrl+c 12700:x 13000:y 14000:n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(shot_named(r, "hexa-1-close-"), "hexa-1-close-013000.png");
  ASSERT_GE(r.trace.size(), 4u);
  const std::vector<Call> last(r.trace.end() - 4, r.trace.end());
  const std::vector<Call> expect = {{13000, "closegraph"}, {13000, "peekb 64 23"}, {13000, "pokeb 64 23 0"},
                                    {13000, "exit 1"}};
  EXPECT_EQ(last, expect);
}

TEST(ExitConfirmation, OnlyCPressedRightAfterCtrlCounts) {
  struct Case {
    const char* keys;
    long box_at;  // -1: no box
  };
  const Case cases[] = {
      {"12500:press:ctrl 12510:x 12520:c 12530:release:ctrl", -1},
      {"12500:c", -1},
      {"12500:press:ctrl 12510:release:ctrl 12520:c", -1},
      {"12500:press:ctrl 12520:press:shift 12540:c 12560:release:shift 12580:release:ctrl", -1},
      {"12500:press:ctrl 12550:press:ctrl 12600:press:ctrl 12650:c 12800:release:ctrl 13000:n", 12650},
      {"12500:press:rctrl 12600:c 12700:release:rctrl 13000:n", 12600},
      {"12500:ctrl+c 13000:n", 12500},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run_hexa(c.keys);
    EXPECT_EQ(r.status, 0) << c.keys << ": " << r.err;
    const long box = find_call(r.trace, kBoxSave);
    if (c.box_at < 0) {
      EXPECT_EQ(box, -1) << c.keys;
      EXPECT_EQ(shot_named(r, "hexa-1-end-"), shot_name("hexa-1-end-", kPlainEnd)) << c.keys;
    } else {
      ASSERT_GE(box, 0) << c.keys;
      EXPECT_EQ(r.trace[static_cast<std::size_t>(box)].ms, c.box_at) << c.keys;
      EXPECT_EQ(shot_named(r, "hexa-1-end-"),
                shot_name("hexa-1-end-", kPlainEnd + kAnswer - c.box_at))
          << c.keys;
    }
  }
}

TEST(ExitConfirmation, KeysOtherThanYAndNArePassedOverWhileTheBoxIsUp) {
  const ProgramRun r = run_hexa(
      "12500:ctrl+c 12550:release:y 12600:x 12650:space 12700:press:ctrl 12750:c 12800:release:n "
      "12850:enter 12900:shot 13000:n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(boxes(r.trace), 1);
  EXPECT_EQ(shot(r, "hexa-1-012900.png").at(174, 362), hexa::MAGENTA) << "the box is still up";
  expect_same_calls(r);
}

TEST(ExitConfirmation, QuickSecondCtrlCAfterNOpensAFreshBoxAndLeavesNothing) {
  // The second Ctrl+C and its N come in with the first N, while the handler is finishing.
  const ProgramRun r = run_hexa("12400:shot 12500:ctrl+c 12600:n 12600:ctrl+c 12700:n 12800:shot");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(boxes(r.trace), 2);
  const Diff d = box_diff(shot(r, "hexa-1-012400.png"), shot(r, "hexa-1-012800.png"));
  EXPECT_EQ(d.inside + d.outside, 0);
  expect_same_calls(r);
  EXPECT_EQ(shot(r, shot_named(r, "hexa-1-end-")), shot(plain_run(), shot_named(plain_run(), "hexa-1-end-")));
}

TEST(ExitConfirmation, CtrlCDuringTheCursorMotionOpensTheBoxWhenTheMotionEnds) {
  // Task 0's cursor runs masked from 1600 to 3408 (three legs of 60, 87 and 80 steps of
  // 4 ms, each followed by 300 ms at the point).
  const ProgramRun r = run_hexa("2000:ctrl+c 4000:n");
  ASSERT_EQ(r.status, 0) << r.err;
  const long box = find_call(r.trace, kBoxSave);
  ASSERT_GE(box, 0);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(box)].ms, 3408);
  EXPECT_EQ(find_call_between(r.trace, "gettextsettings", 0, 3407), -1) << "no key reached the handler before";
  const long first = find_call(r.trace, "gettextsettings");
  ASSERT_GE(first, 2);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(first - 1)], (Call{3408, "outportb 33 0"}));
  EXPECT_EQ(r.trace[static_cast<std::size_t>(first - 2)].call.rfind("putimage", 0), 0u)
      << "the cursor's last put";
  expect_same_calls(r);
}

TEST(ExitConfirmation, ABoxDuringTheKeyPromptLeavesTheSameFurtherCalls) {
  // 1100-1200: a delay of tkey, with the drawing window's origin and clipping off.
  const ProgramRun r = run_hexa("1150:ctrl+c 1300:n");
  ASSERT_EQ(r.status, 0) << r.err;
  expect_same_calls(r);
}

TEST(Pause, HoldsTheLessonAndItResumesWhereItStopped) {
  const ProgramRun r = run_hexa("12400:shot 12500:pause 14900:shot 15000:x");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(shot(r, "hexa-1-012400.png"), shot(r, "hexa-1-014900.png"));
  EXPECT_EQ(shot_named(r, "hexa-1-end-"), shot_name("hexa-1-end-", kPlainEnd + 2500));
  expect_same_calls(r);
}

}  // namespace
}  // namespace hexa_test
