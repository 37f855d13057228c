// The launcher's cycle with its children: the order of the screens and program starts, the
// waits' lengths, and what a child that fails or cannot be started leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/demo/launcher.h"

namespace demo_test {
namespace {

std::string passes(int n) { return std::string(static_cast<std::size_t>(n), 'P'); }

// Title, introduction, chooser of nine passes, hexa, chooser of seven, pyra.
const std::string kCycle = "TIC" + passes(9) + "H" + "C" + passes(7) + "Y";

// Calendar seconds from the first to the last clock reading of each screen wait: the title's
// readings come after its text and before the introduction's cleardevice, the
// introduction's before the vector 23h is given back.
std::vector<long> wait_seconds(const std::vector<Call>& calls) {
  std::vector<long> out;
  int wait = -1;
  long first = -1, last = -1;
  for (const Call& c : calls) {
    const bool title = c.call == "outtextxy" && c.args == "20 200 КОРВЕЛИН";
    const bool ends = (wait == 0 && c.call == "cleardevice") || (wait == 1 && c.call == "setvect");
    if (title) wait = 0;
    if (ends) {
      out.push_back(last / 1000 - first / 1000);
      first = -1;
      wait = wait == 0 ? 1 : -1;
    }
    if (wait >= 0 && c.call == "time") {
      if (first < 0) first = c.ms;
      last = c.ms;
    }
    if (out.size() == 2) break;
  }
  return out;
}

class Cycle : public ::testing::TestWithParam<Child> {};

TEST_P(Cycle, TitleChooserHexaChooserPyra) {
  if (GetParam() == Child::real && !real_children_built()) GTEST_SKIP() << "hexa and pyra not built yet";
  const Launch l = launch(install(GetParam(), GetParam()), "", {"--cycles", "1"});
  ASSERT_EQ(l.result.status, 0) << l.result.err;
  const std::vector<Call> calls = l.demo_calls();
  EXPECT_EQ(course(calls), kCycle);
  EXPECT_EQ(wait_seconds(calls), (std::vector<long>{16, 26}));
  // The waits end as soon as the clock has passed their limits.
  EXPECT_EQ(ms_of(calls, "cleardevice"), 16000);
  EXPECT_EQ(ms_of(calls, "initgraph", "", 1), 42000);
  // Each pass is its 500 ms pause and a few polls; the child starts after the last pause.
  std::vector<long> pauses;
  for (const Call& c : calls)
    if (c.call == "delay") pauses.push_back(c.ms);
  ASSERT_EQ(pauses.size(), 16u);
  for (std::size_t k = 0; k + 1 < pauses.size(); ++k) {
    if (k == 8) continue;  // hexa runs between the two chooser runs
    EXPECT_GE(pauses[k + 1] - pauses[k], 500) << k;
    EXPECT_LT(pauses[k + 1] - pauses[k], 600) << k;
  }
  EXPECT_EQ(ms_of(calls, "system", "hexa"), pauses[8] + 500);
  // pyra's start waits for one more poll, from graphics mode.
  EXPECT_GE(ms_of(calls, "system", "pyra"), pauses[15] + 500);
  EXPECT_LT(ms_of(calls, "system", "pyra"), pauses[15] + 600);

  // Each child is started from text mode after the message.
  for (const char* child : {"hexa", "pyra"}) {
    std::size_t i = 0;
    while (i < calls.size() && !(calls[i].call == "system" && calls[i].args == child)) ++i;
    ASSERT_GE(i, 4u) << child;
    std::vector<std::string> before;
    for (std::size_t k = i - 4; k < i; ++k) before.push_back(calls[k].call + " " + calls[k].args);
    EXPECT_EQ(before, (std::vector<std::string>{"closegraph ", "textcolor 9", "gotoxy 30 15",
                                                "cprintf ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."}))
        << child;
  }
  EXPECT_NE(l.result.out.find("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."), std::string::npos);

  if (GetParam() == Child::real) {
    // The children ran as runs 1 of their programs, each between its start and the return.
    bool hexa = false, pyra = false;
    for (const Call& c : l.trace) {
      hexa |= c.program == "hexa#1";
      pyra |= c.program == "pyra#1";
    }
    EXPECT_TRUE(hexa);
    EXPECT_TRUE(pyra);
  }
}

std::string children_name(const ::testing::TestParamInfo<Child>& p) {
  return p.param == Child::real ? "Real" : "StandIns";
}
INSTANTIATE_TEST_SUITE_P(Children, Cycle, ::testing::Values(Child::standin, Child::real), children_name);

int lines_naming(const std::string& text, const std::string& word) {
  int n = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (text.substr(start, end - start).find(word) != std::string::npos) ++n;
    start = end + 1;
  }
  return n;
}

TEST(Cycle, AFailedStartBeginsANewCycleWithTheSameProgram) {
  struct Case {
    const char* name;
    Child hexa, pyra;
    std::vector<std::string> env;
    std::vector<std::string> args;
    const char* keys;
    int status;
    std::string course;
    const char* named;      // the program the error lines name
    int error_lines;
  };
  // Without hexa: two cycles, each chooser picks hexa again; the third title is left with
  // Ctrl+C and Y. Cycle 2 begins at 46500 ms, cycle 3 at 92500 ms.
  const std::string hexa_twice = "TIC" + passes(9) + "H" + "TIC" + passes(9) + "H" + "TB";
  const std::string pyra_twice = kCycle + "TIC" + passes(7) + "Y";
  const std::vector<Case> cases = {
      {"no hexa", Child::none, Child::standin, {}, {}, "95000:ctrl+c 96000:y", 1, hexa_twice, "hexa", 2},
      {"hexa ends with 1", Child::standin, Child::standin, {"STANDIN_HEXA_STATUS=1"}, {},
       "95000:ctrl+c 96000:y", 1, hexa_twice, "hexa", 0},
      {"no pyra", Child::standin, Child::none, {}, {"--cycles", "2"}, "", 0, pyra_twice, "pyra", 2},
      {"pyra ends with 1", Child::standin, Child::standin, {"STANDIN_PYRA_STATUS=1"},
       {"--cycles", "2"}, "", 0, pyra_twice, "pyra", 0},
  };
  for (const Case& c : cases) {
    const Launch l = launch(install(c.hexa, c.pyra), c.keys, c.args, c.env);
    EXPECT_EQ(l.result.status, c.status) << c.name << "\n" << l.result.err;
    EXPECT_EQ(course(l.demo_calls()), c.course) << c.name;
    EXPECT_EQ(lines_naming(l.result.err, c.named), c.error_lines) << c.name << "\n" << l.result.err;
  }
}

TEST(Cycle, AChildWhoseKeyScriptRanOutEndsTheLauncherInsteadOfARestartLoop) {
  if (!real_children_built()) GTEST_SKIP() << "the figure programs are not built";
  // hexa's exit box waits for Y or N, which no scripted event brings: hexa ends with 3, and
  // so does the launcher, at once, with one line of its own after hexa's.
  const Launch l = launch(install(Child::real, Child::real), "hexa@30000:ctrl+c hexa@30400:shot", {"--cycles", "1"});
  EXPECT_EQ(l.result.status, 3) << l.result.err;
  EXPECT_EQ(course(l.demo_calls()), "TIC" + passes(9) + "H");
  EXPECT_EQ(l.result.err,
            "hexa: waits for a key, but no key can come: the key script has no event left\n"
            "demo: hexa ended with status 3\n");
}

TEST(Cycle, AGraphicsStartThatFailsPrintsTheMessageAndEndsWithOne) {
  // A window with no display to open it on: initgraph fails.
  korvelin::test::RunResult r = korvelin::test::run(
      install(Child::standin, Child::standin) + "/demo", {"--fast"},
      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(r.status, 1) << r.err;
  ASSERT_GE(r.out.size(), 7u) << r.out;
  EXPECT_EQ(r.out.substr(0, 5), "error");
  EXPECT_EQ(r.out.back(), 'u');
  EXPECT_NE(r.out.find("display"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace demo_test
