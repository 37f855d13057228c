// The machine model through the probe program: interrupt points, masked sections, polling,
// the clocks, the ring through DOS, break checking, child programs and outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/png.h"
#include "tests/support/gif.h"
#include "tests/support/run.h"

namespace korvelin {
namespace {

using test::bin;
using test::run;
using test::RunResult;

RunResult probe(const std::string& scenario, const std::vector<std::string>& args,
                std::vector<std::string> env = {}) {
  std::vector<std::string> a{"--headless", "--fast"};
  a.insert(a.end(), args.begin(), args.end());
  env.push_back("PROBE_SCENARIO=" + scenario);
  return run(bin("probe"), a, env);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The trace's lines with the program and time cut off: "<call> <args>".
std::vector<std::string> calls(const std::string& trace_path) {
  std::vector<std::string> out;
  for (const std::string& l : lines(slurp(trace_path))) {
    auto a = l.find(' ');
    auto b = l.find(' ', a + 1);
    out.push_back(l.substr(b + 1));
  }
  return out;
}

TEST(Machine, KeyInsideMaskedSectionWaitsForTheUnmask) {
  std::string dir = test::temp_dir();
  RunResult r = probe("masked", {"--keys", "100:x", "--trace", dir + "/t"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{"unmask at 0", "key 2d", "key ad"}));
  // The handler's first call comes right after the write of 00h to port 21h.
  std::vector<std::string> c = calls(dir + "/t");
  auto unmask = std::find(c.begin(), c.end(), "outportb 33 0");
  ASSERT_NE(unmask, c.end());
  ASSERT_NE(unmask + 1, c.end());
  EXPECT_EQ(*(unmask + 1), "inportb 96") << "the handler's read of port 60h";
}

TEST(Machine, MaskedPollingSeesTheLaterCodesInOrderAndNothingElseRuns) {
  std::string dir = test::temp_dir();
  RunResult r = probe("box", {"--keys", "150:c 300:a 400:shift 500:y", "--trace", dir + "/t"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{"poll ae", "poll 1e", "poll 9e", "poll 2a", "poll aa", "poll 15"}));
  int lines_drawn = 0;
  for (const std::string& c : calls(dir + "/t")) lines_drawn += c.rfind("line ", 0) == 0;
  EXPECT_EQ(lines_drawn, 2);  // drawn at 0 and 100 ms; the box held the program from 150 on
}

TEST(Machine, DelayExcludesHandlerTimeAndPause) {
  std::string dir = test::temp_dir();
  // The box is up from 150 to 2150: the ten delays of 100 ms end at 1000 + 2000.
  RunResult r = probe("box", {"--keys", "150:c 2150:n", "--shots", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/probe-1-close-003000.png")) << r.err;
  // Paused from 500 to 3500: the last of ten one-second delays starts at 9 + 3 s.
  std::string dir2 = test::temp_dir();
  r = probe("delays10", {"--keys", "500:pause 3500:x", "--trace", dir2 + "/t"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> l = lines(slurp(dir2 + "/t"));
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "probe#1 12000 delay 1000") << "the last of ten starts 3 s late";
}

TEST(Machine, UnderTheRealClockTimedWaitsMakeUpTheDrawingBetweenThem) {
  // 50 times 5 ms of drawing and delay(20), 100 times 2 ms and a pace of 4 ms: on time, as
  // the virtual clock has them (1000 and 400 ms, not 1250 and 600). Then 300 ms of drawing,
  // too far behind to make up, and a wait for a key (from about 1800 ms on; the key comes
  // later): each delay after them lasts its 100 ms.
  constexpr long kKeyMs = 2500;
  const std::string dir = test::temp_dir();
  RunResult r = run(bin("probe"), {"--headless", "--keys", std::to_string(kKeyMs) + ":x", "--trace", dir + "/t"},
                    {"PROBE_SCENARIO=schedule"});
  ASSERT_EQ(r.status, 0) << r.err;
  struct Timed {
    long ms;
    std::string call;
  };
  std::vector<Timed> t;  // the timed waits and the calls after the last of them
  for (const std::string& l : lines(slurp(dir + "/t"))) {
    std::istringstream in(l);
    std::string who, call;
    long ms = 0;
    in >> who >> ms >> call;
    if (call == "delay" || call == "pace" || call == "getch" || call == "closegraph") t.push_back({ms, call});
  }
  ASSERT_EQ(t.size(), 50u + 100u + 4u);
  EXPECT_GE(t[49].ms, 49 * 20 + 5);
  EXPECT_GE(t[149].ms, 1000 + 99 * 4 + 2);
  // From one timed wait to the next in less than the drawing and the wait together, which
  // only a wait that makes up the drawing can do: a wait that never does has no such step.
  // A loaded machine wakes the probe late now and then: that step is long and the next one
  // short, made up; then about half of them are short.
  auto short_steps = [&](std::size_t from, std::size_t to, long drawing_and_wait) {
    long n = 0;
    for (std::size_t i = from; i < to; ++i) n += t[i + 1].ms - t[i].ms < drawing_and_wait;
    return n;
  };
  EXPECT_GE(4 * short_steps(0, 49, 5 + 20), 49) << "delay(20) after 5 ms of drawing";
  EXPECT_GE(4 * short_steps(50, 149, 2 + 4), 99) << "a pace of 4 after 2 ms of drawing";
  EXPECT_EQ(t[150].call, "delay");
  EXPECT_GE(t[151].ms - t[150].ms, 100) << "after 300 ms of drawing";
  EXPECT_EQ(t[152].call, "delay");
  // A probe that a loaded machine held back beyond the key's time found it typed ahead: its
  // getch did not wait.
  if (t[151].ms < kKeyMs) {
    EXPECT_GE(t[153].ms - t[152].ms, 100) << "after the wait for a key";
  }
}

TEST(Machine, VirtualClockRunsSixtySecondsOfDelays) {
  std::string dir = test::temp_dir();
  RunResult r = probe("delays", {"--trace", dir + "/t"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> l = lines(slurp(dir + "/t"));
  ASSERT_EQ(l.size(), 60u);
  EXPECT_EQ(l.front(), "probe#1 0 delay 1000");
  EXPECT_EQ(l.back(), "probe#1 59000 delay 1000");
}

TEST(Machine, TypeAheadRingThroughDos) {
  struct Case {
    const char* scenario;
    const char* keys;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"ring", "100:ctrl+c", {"char 3"}},
      {"ring", "100:left", {"char 0", "char 75"}},
      {"ring", "", {}},
      {"ring", "100:a 200:shift+b", {"char 97", "char 66"}},
      {"clboard", "100:ctrl+c", {"waiting 0"}},
      {"getch", "100:up 200:x", {"getch 0 72"}},
      {"break", "100:ctrl+c", {"break", "flags 00"}},
      {"break", "100:ctrl+break", {"break", "flags 00"}},
      {"break", "100:c", {"flags 00"}},
  };
  for (const Case& c : cases) {
    RunResult r = probe(c.scenario, {"--keys", c.keys});
    EXPECT_EQ(r.status, 0) << c.scenario << " " << c.keys << ": " << r.err;
    EXPECT_EQ(lines(r.out), c.out) << c.scenario << " " << c.keys;
  }
}

TEST(Machine, WaitingForAKeyThatCannotComeEndsWithAnError) {
  RunResult r = probe("getch", {"--keys", "100:x"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("no key can come"), std::string::npos) << r.err;
}

TEST(Machine, ASecondRunIntoTheSameFoldersKeepsTheFirstRunsFiles) {
  const std::string dir = test::temp_dir() + "/lesson/slides";  // made with its parent
  for (int i = 0; i < 2; ++i) {
    RunResult r = probe("graphics", {"--shots", dir, "--record", dir, "--keys", "50:shot"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"probe-1-000050-2.png", "probe-1-000050.png", "probe-1-2.gif",
                                             "probe-1-close-000100-2.png", "probe-1-close-000100.png",
                                             "probe-1-end-000100-2.png", "probe-1-end-000100.png", "probe-1.gif"}));
}

TEST(Machine, TheMouseDriverCountsScriptedClicksAndKeepsTheLast) {
  RunResult r = probe("mouse", {"--keys", "100:click:10,20 200:click:639,479"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{"reset ffff 2", "left 2 at 639,479", "left 0", "right 0"}));
}

TEST(Machine, InALessonALoopThatOnlyPollsEndsWhenNoKeyCanCome) {
  // A loop that reads the clock meanwhile is a timed wait and runs out as ever.
  RunResult r = probe("poll", {"--lesson", "--keys", "100:x"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{"key 120", "timed"}));
  EXPECT_NE(r.err.find("no key can come"), std::string::npos) << r.err;
}

TEST(Machine, ScreenshotsAndTraceFormat) {
  std::string dir = test::temp_dir();
  RunResult r = probe("graphics", {"--shots", dir, "--trace", dir + "/t", "--keys", "50:shot"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/probe-1-000050.png"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/probe-1-close-000100.png"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/probe-1-end-000100.png"));
  std::vector<std::string> l = lines(slurp(dir + "/t"));
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "probe#1 0 initgraph 9 2 ");
  EXPECT_EQ(l[1], "probe#1 0 graphresult");
  EXPECT_EQ(l[2], "probe#1 0 setcolor 14");
  EXPECT_EQ(l[3], "probe#1 0 line 10 10 100 10");
}

TEST(Machine, WindowWithoutDisplayIsAGraphicsErrorAndOneLineOnStandardError) {
  // No usable XDG_RUNTIME_DIR either, as on a fresh console or in a container: no library's
  // own complaint about it may show.
  const struct {
    std::vector<std::string> env;
    std::string why;
  } cases[] = {
      {{"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{"DISPLAY=:999", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}, "DISPLAY=:999 cannot be reached"},
      {{"DISPLAY=", "WAYLAND_DISPLAY=wayland-999", "XDG_RUNTIME_DIR=run/user"},
       "WAYLAND_DISPLAY=wayland-999 cannot be reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> env = c.env;
    env.push_back("PROBE_SCENARIO=graphics");
    RunResult r = run(bin("probe"), {"--fast"}, env);
    EXPECT_EQ(r.status, 1);
    const std::string message =
        "no display is available (no window system to open a window on: " + c.why + "); --headless runs without one";
    EXPECT_NE(r.out.find("graphics error: " + message), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "probe: " + message + "\n");
  }
}

TEST(Machine, TextModeOutputGoesToStandardOutput) {
  RunResult r = probe("text", {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."), std::string::npos) << r.out;
}

TEST(Machine, WithoutAWindowTheTextCopyKeepsItsRowsAndEndsWithANewline) {
  RunResult r = probe("text", {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(14, '\n') + "ЖДИТЕ ! ИДЕТ ЗАГРУЗКА.\n") << "gotoxy(30, 15) puts it on the 15th line";
  // closegraph clears the screen: what follows starts on a line of its own, from the top.
  r = probe("loading", {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(14, '\n') + "ЖДИТЕ ! ИДЕТ ЗАГРУЗКА.\n");
}

TEST(Machine, InTextModeShotsAndTheRecordingShowTheTextScreen) {
  const std::string dir = test::temp_dir();
  RunResult r = probe("loading", {"--shots", dir, "--record", dir, "--keys", "50:shot 300:shot"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The text screen: 640x400, the message in light blue on the 15th of 25 rows of 16 pixels
  // from the 30th of 80 columns of 8, nothing else lit.
  std::vector<std::uint8_t> text;
  int w = 0, h = 0;
  ASSERT_TRUE(read_png(dir + "/probe-1-text-000300.png", &text, &w, &h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  int lit = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = text[static_cast<std::size_t>(y * 640 + x)];
      if (c == 0) continue;
      ++lit;
      EXPECT_EQ(c, 9) << x << "," << y;
      EXPECT_TRUE(y >= 14 * 16 && y < 15 * 16 && x >= 29 * 8 && x < (29 + 22) * 8) << x << "," << y;
    }
  }
  EXPECT_GT(lit, 22 * 10) << "the message's glyphs are drawn";
  EXPECT_FALSE(std::filesystem::exists(dir + "/probe-1-000300.png")) << "no graphics shot in text mode";
  // The recording: the graphics, then the text screen centred in 640x480, then graphics.
  test::Gif gif;
  ASSERT_TRUE(test::read_gif(dir + "/probe-1.gif", &gif));
  std::vector<std::uint8_t> graphics;
  ASSERT_TRUE(read_png(dir + "/probe-1-000050.png", &graphics, &w, &h));
  const std::vector<std::uint8_t>* at50 = gif.at(50);
  const std::vector<std::uint8_t>* at300 = gif.at(300);
  const std::vector<std::uint8_t>* at650 = gif.at(650);
  ASSERT_TRUE(at50 && at300 && at650);
  EXPECT_EQ(*at50, graphics);
  std::vector<std::uint8_t> centred(640 * 480, 0);
  std::copy(text.begin(), text.end(), centred.begin() + 640 * 40);
  EXPECT_EQ(*at300, centred);
  EXPECT_EQ(*at650, std::vector<std::uint8_t>(640 * 480, 0)) << "graphics again, cleared";
}

TEST(Machine, SystemRunsASiblingAndCountsItsRuns) {
  std::string dir = test::temp_dir();
  // The probe starts itself twice as a child; each child says which start it is.
  RunResult r = probe("system", {"--trace", dir + "/t"}, {"PROBE_CHILD=probe"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{"child 1", "status 0", "child 2", "status 0"}));
  std::string trace = slurp(dir + "/t");
  EXPECT_NE(trace.find("probe#2 0 printf child 2"), std::string::npos) << trace;
  r = probe("system", {}, {"PROBE_CHILD=no-such-program"});
  ASSERT_EQ(lines(r.out).size(), 2u) << r.out;
  EXPECT_NE(lines(r.out)[0], "status 0");
  EXPECT_NE(r.err.find("no-such-program"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace korvelin
