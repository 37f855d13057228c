// Keys in the launcher: what ends the title and introduction waits, the exit confirmation
// reached through vector 23h and through the polls, and the keys the chooser discards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/demo/launcher.h"

namespace demo_test {
namespace {

std::string passes(int n) { return std::string(static_cast<std::size_t>(n), 'P'); }
const std::string kAfterIntro = "C" + passes(9) + "H" + "C" + passes(7) + "Y";

// With no key the title runs to 16000 ms and the introduction to 42000 ms.
TEST(ScreenWaits, KeysEndTheTitleAtOnceAndReachTheNextScreens) {
  // The introduction's wait ends at the clock reading that takes it past its limit.
  const long intro_end = ms_of(quiet_run().demo_calls(), "initgraph", "", 1);
  struct Case {
    const char* name;
    std::string keys;
    int status;
    long intro_ms, chooser_ms;  // the introduction's cleardevice, the second initgraph
    std::string course;
  };
  const std::vector<Case> cases = {
      {"no key", "", 0, 16000, 42000, "TI" + kAfterIntro},
      // Discarded once the introduction is drawn: the introduction takes its full time.
      {"key on the title", "3000:x", 0, 3000, 29000, "TI" + kAfterIntro},
      // ctrl0_c reads the x first; the Ctrl+C behind it is discarded with it.
      {"key ends the introduction", "20000:x 20000:ctrl+c", 0, 16000, 20000, "TI" + kAfterIntro},
      // Typed as the introduction runs out, it waits for ctrl0_c: the end, without asking.
      {"Ctrl+C at the graphics start", std::to_string(intro_end) + ":ctrl+c", 1, 16000, intro_end, "TI"},
  };
  for (const Case& c : cases) {
    const Launch l = launch(install(Child::standin, Child::standin), c.keys, {"--cycles", "1"});
    const std::vector<Call> calls = l.demo_calls();
    EXPECT_EQ(l.result.status, c.status) << c.name << "\n" << l.result.err;
    EXPECT_EQ(ms_of(calls, "cleardevice"), c.intro_ms) << c.name;
    EXPECT_EQ(ms_of(calls, "initgraph", "", 1), c.chooser_ms) << c.name;
    EXPECT_EQ(course(calls), c.course) << c.name;
    if (c.status == 1) {
      // ctrl0_c's end: no box, straight out from the graphics start.
      std::vector<std::string> tail;
      for (std::size_t i = calls.size() >= 11 ? calls.size() - 11 : 0; i < calls.size(); ++i)
        tail.push_back(calls[i].call);
      EXPECT_EQ(tail, (std::vector<std::string>{"initgraph", "graphresult", "bdos", "setvect",
                                                "cleardevice", "closegraph", "disable", "peekb",
                                                "pokeb", "enable", "exit"}))
          << c.name;
      EXPECT_EQ(calls.back().args, "1");
    }
  }
}

TEST(ExitConfirmation, AnswersOnTheTitleAndIntroductionScreens) {
  struct Case {
    const char* name;
    const char* keys;
    int status;
    std::string course;
    const char* call;  // a call and the machine time it must come at
    int nth;
    long ms;
  };
  const std::string resumed_title = "TBI" + kAfterIntro;
  const std::vector<Case> cases = {
      {"y", "6000:ctrl+c 7000:y", 1, "TB", "exit", 0, 7000},
      {"Y", "6000:ctrl+c 7000:shift+y", 1, "TB", "exit", 0, 7000},
      {"Enter and Esc leave the box up", "6000:ctrl+c 7000:enter 7500:esc 7700:x 8000:y", 1, "TB",
       "exit", 0, 8000},
      {"Ctrl+Break, then y", "6000:ctrl+break 7000:y", 1, "TB", "exit", 0, 7000},
      // N: the wait goes on with its old start time and ends at 16000 ms as without a key.
      {"n", "6000:ctrl+c 7000:n", 0, resumed_title, "cleardevice", 0, 16000},
      {"N", "6000:ctrl+c 7000:shift+n", 0, resumed_title, "cleardevice", 0, 16000},
      {"on the introduction", "20000:ctrl+c 21000:n", 0, "TIB" + kAfterIntro, "initgraph", 1, 42000},
      {"Ctrl+Break on the introduction", "20000:ctrl+break 21000:n", 0, "TIB" + kAfterIntro,
       "initgraph", 1, 42000},
  };
  for (const Case& c : cases) {
    const Launch l = launch(install(Child::standin, Child::standin), c.keys, {"--cycles", "1"});
    const std::vector<Call> calls = l.demo_calls();
    EXPECT_EQ(l.result.status, c.status) << c.name << "\n" << l.result.err;
    EXPECT_EQ(course(calls), c.course) << c.name;
    EXPECT_EQ(ms_of(calls, c.call, "", c.nth), c.ms) << c.name;
  }
}

bool same_rect(const Picture& a, const Picture& b, int l, int t, int r, int bm) {
  return korvelin::test::diff(a, b, l, t, r, bm).inside == 0;
}

TEST(ExitConfirmation, TheBoxAndWhatNPutsBack) {
  const Launch l = launch(install(Child::standin, Child::standin),
                          "5000:shot 6000:ctrl+c 7000:shot 7200:enter 7400:esc 8000:shot 9000:n 10000:shot",
                          {"--cycles", "1"});
  ASSERT_EQ(l.result.status, 0) << l.result.err;
  const Picture before = shot(l, "demo-1-005000.png"), box = shot(l, "demo-1-007000.png"),
                still = shot(l, "demo-1-008000.png"), after = shot(l, "demo-1-010000.png");
  ASSERT_TRUE(before.ok() && box.ok() && still.ok() && after.ok());

  // Two magenta frames, light magenta inside the inner one, the gap between them untouched.
  for (auto [x, y] : {std::pair{190, 400}, {500, 460}, {192, 402}, {498, 458}, {345, 400}})
    EXPECT_EQ(box.at(x, y), korvelin::MAGENTA) << x << "," << y;
  for (auto [x, y] : {std::pair{194, 456}, {496, 404}, {194, 404}})
    EXPECT_EQ(box.at(x, y), korvelin::LIGHTMAGENTA) << x << "," << y;
  EXPECT_EQ(box.at(191, 430), before.at(191, 430));
  EXPECT_GT(box.count(korvelin::WHITE, 193, 403, 497, 457), 100) << "the question and (Y/N)";

  EXPECT_TRUE(same_rect(box, still, 0, 0, 639, 479)) << "Enter and Esc leave the box up";
  EXPECT_FALSE(same_rect(box, before, 188, 398, 502, 462));
  EXPECT_TRUE(same_rect(after, before, 188, 398, 502, 462)) << "N puts the rectangle back";
  EXPECT_TRUE(same_rect(after, before, 0, 0, 639, 479));

  // The next text after N is drawn in triplex size 1.
  const std::vector<Call> calls = l.demo_calls();
  std::size_t put = 0;
  while (put < calls.size() && calls[put].call != "putimage") ++put;
  ASSERT_LT(put + 1, calls.size());
  EXPECT_EQ(calls[put].args, "188 398 0");
  EXPECT_EQ(calls[put + 1].call + " " + calls[put + 1].args, "settextstyle 1 0 1");
}

std::string at(long ms, const std::string& what) { return std::to_string(ms) + ":" + what; }

// Keys are timed from the passes of a run without keys: Ctrl+C typed in a pause is found by
// the first poll after it, which raises interrupt 23h at once.
TEST(Chooser, CtrlCOpensTheBoxAtTheNextPollUnlessAnotherKeyCameFirst) {
  const std::vector<long>& p = quiet_passes();
  ASSERT_EQ(p.size(), 16u);
  struct Case {
    const char* name;
    std::string keys;
    int status;
    std::string course;
    long box_ms;         // the intr 23h of the poll, or -1
    const char* call;    // a call and the machine time it must come at, or none
    const char* args;
    long ms;
  };
  const std::vector<Case> cases = {
      {"n resumes the passes", at(p[0] + 250, "ctrl+c") + " " + at(p[0] + 1000, "n"), 0,
       "TICPB" + passes(8) + "HC" + passes(7) + "Y", p[0] + 500, nullptr, "", 0},
      {"y ends", at(p[0] + 250, "ctrl+c") + " " + at(p[0] + 1000, "y"), 1, "TICPB", p[0] + 500, "exit",
       "1", p[0] + 1000},
      {"a key before it", at(p[0] + 200, "x") + " " + at(p[0] + 250, "ctrl+c"), 0, "TI" + kAfterIntro,
       -1, nullptr, "", 0},
      {"an arrow before it", at(p[3] + 200, "left") + " " + at(p[3] + 250, "ctrl+c"), 0,
       "TI" + kAfterIntro, -1, nullptr, "", 0},
      {"before pyra starts", at(p[15] + 200, "ctrl+c") + " " + at(p[15] + 1000, "n"), 0,
       "TIC" + passes(9) + "HC" + passes(7) + "BY", p[15] + 500, "system", "pyra", p[15] + 1000},
  };
  for (const Case& c : cases) {
    const Launch l = launch(install(Child::standin, Child::standin), c.keys, {"--cycles", "1"});
    const std::vector<Call> calls = l.demo_calls();
    EXPECT_EQ(l.result.status, c.status) << c.name << "\n" << l.result.err;
    EXPECT_EQ(course(calls), c.course) << c.name;
    EXPECT_EQ(ms_of(calls, "intr", "35"), c.box_ms) << c.name;
    if (c.call) {
      EXPECT_EQ(ms_of(calls, c.call, c.args), c.ms) << c.name;
    }
  }
}

TEST(Chooser, ArrowsEnterEscAndOtherKeysChangeNothing) {
  const std::vector<long>& p = quiet_passes();
  ASSERT_EQ(p.size(), 16u);
  const std::string dir = install(Child::standin, Child::standin);
  // A key read by a poll saves the poll's idle milliseconds, so only the times may differ.
  const std::string look = at(p[6] + 250, "shot");
  std::string keys = look;
  const char* typed[] = {"left", "right", "enter", "esc", "x", "up", "down", "space"};
  for (int k = 0; k < 8; ++k) keys += " " + at(p[static_cast<std::size_t>(k % 6)] + 100 + 40 * k, typed[k]);
  keys += " " + at(p[10] + 100, "right") + " " + at(p[12] + 100, "enter");
  const Launch quiet = launch(dir, look, {"--cycles", "1"});
  const Launch busy = launch(dir, keys, {"--cycles", "1"});
  ASSERT_EQ(quiet.result.status, 0) << quiet.result.err;
  ASSERT_EQ(busy.result.status, 0) << busy.result.err;
  const std::vector<Call> a = quiet.demo_calls(), b = busy.demo_calls();
  ASSERT_EQ(a.size(), b.size());
  // The same calls; clboard's write carries the buffer's head, which the keys moved on.
  const auto same = [](const Call& c) { return c.call + " " + (c.call == "pokeb" ? c.args.substr(0, 5) : c.args); };
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(same(a[i]), same(b[i])) << "call " << i;
  const std::string name = korvelin::test::shot_name("demo-1-", p[6] + 250);
  const Picture s1 = shot(quiet, name), s2 = shot(busy, name);
  ASSERT_TRUE(s1.ok() && s2.ok());
  EXPECT_TRUE(same_rect(s1, s2, 0, 0, 639, 479));
}

TEST(Chooser, CtrlCAfterAFailedStartAsksInTextMode) {
  // The Ctrl+C typed in the last pass waits for the poll after hexa could not be started.
  const std::vector<long>& p = quiet_passes();
  ASSERT_EQ(p.size(), 16u);
  const Launch l = launch(install(Child::none, Child::standin),
                          at(p[8] + 200, "ctrl+c") + " " + at(p[8] + 1000, "y"));
  EXPECT_EQ(l.result.status, 1) << l.result.err;
  const std::vector<Call> calls = l.demo_calls();
  EXPECT_EQ(course(calls), "TIC" + passes(9) + "HB");
  EXPECT_EQ(ms_of(calls, "intr", "35"), p[8] + 500);
  EXPECT_EQ(ms_of(calls, "exit", "1"), p[8] + 1000);
  EXPECT_NE(l.result.out.find("ВЫХОД ИЗ ПРОГРАММЫ ? (Y/N)"), std::string::npos) << l.result.out;
}

}  // namespace
}  // namespace demo_test
