// The exit confirmation in the running tetrahedron program, driven by key scripts: where
// the box opens, what N puts back (clipping left off and the triplex style, as this program
// does), what Y ends, which key orders count as Ctrl+C, what the box passes over, keys held
// back by masked spans, the break keys, Pause, and storms of keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pyra/pyra_run.h"

namespace pyra_test {
namespace {

constexpr int DARKGRAY = 8, GREEN = 2, MAGENTA = 5, LIGHTMAGENTA = 13, WHITE = 15;
constexpr long kPlainEnd = 35308;

// Task 2, 30108-30708: the pause after its last page, with the drawing window (clipping
// on) as the viewport; the face lines that run below the window come right after it.
constexpr long kPause = 30108, kCtrlC = 30200, kAnswer = 30600;

std::string end_shot(long ms) { return shot_name("pyra-1-end-", ms); }
int boxes(const std::vector<Call>& t) { return count_calls(t, kBoxTitle); }

// The trace without the keyboard handler's calls: a key passed on is "setvect 9",
// "inportb 96", "setvect 9"; the box runs from its "setvect 9" to the end of the clboard
// that closes it on N, or to the end of the trace on Y.
std::vector<Call> main_flow(const std::vector<Call>& t) {
  std::vector<Call> out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool handler = t[i].call == "setvect 9" && i + 1 < t.size() && t[i + 1].call == "inportb 96";
    if (!handler) {
      out.push_back(t[i]);
      continue;
    }
    if (i + 2 < t.size() && t[i + 2].call == "setvect 9") {
      i += 2;
      continue;
    }
    while (i < t.size() && !(t[i].call == "setvect 9" && i > 0 && t[i - 1].call == "settextstyle 1 0 1")) ++i;
    i += 4;  // clboard: disable, peekb, pokeb, enable
  }
  return out;
}

// The run's main flow made the same calls as the run without keys.
void expect_same_calls(const ProgramRun& r) { EXPECT_EQ(calls(main_flow(r.trace)), calls(plain_run().trace)); }

// Pixels of two pictures that differ inside / outside the rectangle saved under the box.
Diff box_diff(const Picture& a, const Picture& b) { return diff(a, b, 172, 360, 486, 428); }

TEST(PyraExit, TheRunWithoutKeysHasItsPauseWhereTheseTestsPressKeys) {
  const ProgramRun& r = plain_run();
  const long page = find_nth(r.trace, "outtextxy 20 4     В плоскостях граней проведем прямые , проходящие", 3);
  ASSERT_GE(page, 0);
  const long i = find_call(r.trace, "delay 600", page);
  ASSERT_GE(i, 0);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(i)].ms, kPause);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(i) - 4].call, "setviewport 4 10 630 350 1");
  EXPECT_EQ(r.trace[static_cast<std::size_t>(i) + 1].call, "line 395 446 286 179");
}

TEST(PyraExit, CtrlCOpensTheBoxOverThePanelAndNPutsItBackWithClippingLeftOff) {
  const ProgramRun r = run_pyra("30150:shot 30200:ctrl+c 30300:shot 30600:n 30650:shot");
  ASSERT_EQ(r.status, 0) << r.err;
  const Picture before = shot_at(r, 30150), box = shot_at(r, 30300), after = shot_at(r, 30650);

  // The box: two MAGENTA frames, LIGHTMAGENTA inside the inner one, WHITE text, the ring
  // between the frames still the panel's DARKGRAY; nothing outside the saved rectangle.
  const Diff d = box_diff(before, box);
  EXPECT_EQ(d.outside, 0);
  EXPECT_GT(d.inside, 1000);
  for (auto [x, y] : {std::pair{174, 362}, {484, 426}, {330, 362}, {176, 364}, {482, 424}, {330, 424}}) {
    EXPECT_EQ(box.at(x, y), MAGENTA) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{175, 363}, {483, 425}, {300, 363}, {172, 360}, {486, 428}}) {
    EXPECT_EQ(box.at(x, y), before.at(x, y)) << x << "," << y;
  }
  EXPECT_EQ(box.at(300, 363), DARKGRAY);
  EXPECT_EQ(box.at(178, 422), LIGHTMAGENTA);
  EXPECT_GT(box.count(WHITE, 178, 366, 480, 422), 300);
  EXPECT_EQ(box.count(DARKGRAY, 178, 366, 480, 422), 0);

  // N: every pixel as it was.
  const Diff back = box_diff(before, after);
  EXPECT_EQ(back.inside + back.outside, 0);

  // The handler's last word: interrupts on again, the screen back, the drawing window with
  // clipping off, the colour of before, triplex size 1; no Ctrl flag cleared, no port 61h.
  std::vector<std::string> tail;
  for (const Call& c : r.trace) {
    if (c.ms == kAnswer) tail.push_back(c.call);
  }
  const std::vector<std::string> expect = {
      "enable",     "putimage 168 4 0", "setviewport 4 10 630 350 0", "setcolor 2", "settextstyle 1 0 1",
      "setvect 9",  "disable",          "peekb 64 26"};
  ASSERT_GE(tail.size(), expect.size() + 2);
  EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.begin() + static_cast<long>(expect.size())), expect);
  EXPECT_EQ(tail[expect.size()].rfind("pokeb 64 28 ", 0), 0u);
  EXPECT_EQ(tail[expect.size() + 1], "enable");

  // The lesson goes on with the same calls, 400 ms later; the face lines drawn after N now
  // run on below the window, across the gap and into the panel, where the run without keys
  // shows nothing of them.
  expect_same_calls(r);
  const Picture end = shot(r, end_shot(kPlainEnd + kAnswer - kCtrlC));
  const Picture plain_end = shot(plain_run(), end_shot(kPlainEnd));
  EXPECT_GT(end.count(GREEN, 340, 351, 370, 355), 0);
  EXPECT_EQ(plain_end.count(GREEN, 340, 351, 370, 355), 0);
  EXPECT_GT(end.count(GREEN, 300, 357, 360, 469), plain_end.count(GREEN, 300, 357, 360, 469));
}

TEST(PyraExit, YEndsAtOnceWithStatusOneGraphicsClosedAndThePreviousHandlerLeft) {
  const ProgramRun r = run_pyra("30200:ctrl+c 30300:x 30400:release:n 30500:y 31000:n");
  EXPECT_EQ(r.status, 1) << r.err;
  const Picture last = shot(r, "pyra-1-close-030500.png");
  EXPECT_EQ(last.at(178, 422), LIGHTMAGENTA) << "the box was up to the end";
  ASSERT_GE(r.trace.size(), 4u);
  const std::size_t n = r.trace.size();
  EXPECT_EQ(r.trace[n - 4].call, "closegraph");
  EXPECT_EQ(r.trace[n - 3].call, "peekb 64 23");
  EXPECT_EQ(r.trace[n - 2].call.rfind("pokeb 64 23 ", 0), 0u);
  EXPECT_EQ(r.trace[n - 1].call, "exit 1");
  // The handler's own vector is not put back after the box opened.
  const long title = find_call(r.trace, kBoxTitle);
  ASSERT_GE(title, 0);
  EXPECT_EQ(find_call(r.trace, "setvect 9", title), -1);
  EXPECT_EQ(r.trace[n - 1].ms, 30500);
}

TEST(PyraExit, OnlyCPressedRightAfterCtrlCounts) {
  struct Case {
    const char* keys;
    long box_at;  // -1: no box
  };
  const Case cases[] = {
      {"30200:press:ctrl 30210:x 30220:c 30230:release:ctrl", -1},
      {"30200:c", -1},
      {"30200:press:ctrl 30210:release:ctrl 30220:c", -1},
      {"30200:press:ctrl 30220:press:shift 30240:c 30260:release:shift 30280:release:ctrl", -1},
      {"30200:press:ctrl 30250:press:ctrl 30300:press:ctrl 30350:c 30400:release:ctrl 30600:n", 30350},
      {"30200:press:rctrl 30300:c 30400:release:rctrl 30600:n", 30300},
      {"30200:ctrl+c 30600:n", 30200},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run_pyra(c.keys);
    EXPECT_EQ(r.status, 0) << c.keys << ": " << r.err;
    const long box = find_call(r.trace, kBoxTitle);
    if (c.box_at < 0) {
      EXPECT_EQ(box, -1) << c.keys;
      shot(r, end_shot(kPlainEnd));
    } else {
      ASSERT_GE(box, 0) << c.keys;
      EXPECT_EQ(r.trace[static_cast<std::size_t>(box)].ms, c.box_at) << c.keys;
      shot(r, end_shot(kPlainEnd + kAnswer - c.box_at));
    }
    expect_same_calls(r);
  }
}

TEST(PyraExit, KeysOtherThanYAndNArePassedOverWhileTheBoxIsUp) {
  const ProgramRun r = run_pyra(
      "30200:ctrl+c 30250:release:y 30300:x 30350:space 30400:press:ctrl 30450:c 30480:release:n "
      "30500:f10 30550:shot 30600:n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(boxes(r.trace), 1);
  EXPECT_EQ(shot_at(r, 30550).at(174, 362), MAGENTA) << "the box is still up";
  expect_same_calls(r);
}

TEST(PyraExit, CtrlCInAMaskedSpanOpensTheBoxRightAfterIt) {
  struct Case {
    const char* name;
    const char* keys;
    long span_end;        // the span's final "outportb 33 0"
    const char* before;   // the span's last call before it
  };
  const Case cases[] = {
      // Task 0's cursor: 1600-5120, three legs and their pauses.
      {"the cursor", "2000:ctrl+c 6000:n", 5120, "putimage "},
      // Task 1's cursor, with the bottom face's longer pause.
      {"the cursor over the bottom face", "16990:ctrl+c 19000:n", 17500, "putimage "},
      // Task 1's key prompt: 12020-13620, the delays inside the span.
      {"the key prompt", "12500:ctrl+c 14000:n", 13620, "rectangle 150 430 500 455"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = run_pyra(c.keys);
    ASSERT_EQ(r.status, 0) << r.err;
    // No key reached the handler before the span ended.
    const long first = find_call(r.trace, "inportb 96");
    ASSERT_GE(first, 2);
    EXPECT_EQ(r.trace[static_cast<std::size_t>(first)].ms, c.span_end);
    const auto& end = r.trace[static_cast<std::size_t>(first) - 2];
    EXPECT_EQ(end.call, "outportb 33 0");
    EXPECT_EQ(end.ms, c.span_end);
    EXPECT_EQ(r.trace[static_cast<std::size_t>(first) - 3].call.rfind(c.before, 0), 0u);
    // Ctrl and C both came in the span: the box follows at once.
    const long box = find_call(r.trace, kBoxTitle);
    ASSERT_GT(box, first);
    EXPECT_EQ(r.trace[static_cast<std::size_t>(box)].ms, c.span_end);
    EXPECT_EQ(boxes(r.trace), 1);
    expect_same_calls(r);
  }
}

TEST(PyraBreakKeys, CtrlBreakAndTheBreakVectorDoNotEndIt) {
  const char* const scripts[] = {
      "30200:press:ctrl 30250:break 30300:release:ctrl",
      "3000:break 30200:break",
      "2000:press:ctrl 2100:break 2200:release:ctrl",  // inside the cursor's span
      "12500:press:ctrl 12510:break 12520:c 12530:release:ctrl",
  };
  for (const char* keys : scripts) {
    const ProgramRun r = run_pyra(keys);
    EXPECT_EQ(r.status, 0) << keys << ": " << r.err;
    EXPECT_EQ(boxes(r.trace), 0) << keys;
    EXPECT_EQ(shot(r, end_shot(kPlainEnd)).px, shot(plain_run(), end_shot(kPlainEnd)).px) << keys;
    expect_same_calls(r);
  }
}

TEST(PyraPause, HoldsTheLessonAndItResumesWhereItStopped) {
  const ProgramRun r = run_pyra("30150:shot 30200:pause 32100:shot 32200:x");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(shot_at(r, 30150).px, shot_at(r, 32100).px);
  shot(r, end_shot(kPlainEnd + 2000));
  expect_same_calls(r);
}

// Many keys at once: none makes the lesson crash, hang or draw anything else.
TEST(PyraBadInput, AStormOfKeysWithoutCtrlChangesNothing) {
  const char* const keys[] = {"a", "x", "n", "y", "c", "left", "up", "down", "right", "f8", "f10",
                              "enter", "esc", "space", "7", "shift+c", "alt+c", "release:c", "z"};
  std::string script;
  int k = 0;
  for (long ms = 0; ms < kPlainEnd; ms += 37) script += std::to_string(ms) + ":" + keys[k++ % std::size(keys)] + " ";
  const ProgramRun r = run_pyra(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(boxes(r.trace), 0);
  EXPECT_EQ(shot(r, end_shot(kPlainEnd)).px, shot(plain_run(), end_shot(kPlainEnd)).px);
  expect_same_calls(r);
}

TEST(PyraBadInput, RepeatedCtrlCAnsweredNEndsNormally) {
  // A Ctrl+C every 700 ms, each answered N 150 ms later (some land in masked spans and wait,
  // some while a box is up and are passed over), with other keys in between.
  std::string script;
  for (long ms = 300; ms < kPlainEnd; ms += 700) {
    script += std::to_string(ms) + ":ctrl+c " + std::to_string(ms + 50) + ":x " + std::to_string(ms + 150) +
              ":n " + std::to_string(ms + 160) + ":press:ctrl ";
  }
  const ProgramRun r = run_pyra(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(boxes(r.trace), 10);
  // Every box was closed with the screen beneath it put back, and the lesson ran to its end.
  EXPECT_EQ(count_calls(r.trace, "putimage 168 4 0"), boxes(r.trace));
  expect_same_calls(r);
  ASSERT_GE(r.trace.size(), 2u);
  EXPECT_EQ(r.trace.back().call, "closegraph");
}

}  // namespace
}  // namespace pyra_test
