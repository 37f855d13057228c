// The launcher in a window under a private Xvfb: one window for the whole cycle. Its
// children draw into it, so its id, place, size and full-screen state never change; the
// loading message stands in it until a child's first picture; its keys reach a running
// child, and its close button ends the child and the launcher. A program that waits for a
// key under the virtual clock shows the picture it waits on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/palette.h"
#include "platform/host/screen_picture.h"
#include "tests/support/picture.h"
#include "tests/support/poll.h"
#include "tests/support/program_run.h"
#include "tests/support/run.h"
#include "tests/support/trace.h"
#include "tests/support/xserver.h"
#include "tests/support/xwindows.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) would upset the other headers
#include <X11/keysym.h>

namespace korvelin {
namespace {

namespace fs = std::filesystem;

constexpr int kStartDelayMs = 300;  // each child's start and end take this long here

std::vector<std::string> x_env(const test::XServer& server) {
  // What the X and D-Bus libraries under SDL keep at exit is not ours, and in the sanitizer
  // build the leak check would turn the status into its own.
  return {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"};
}

// A copy of the launcher whose children start and end slowly, as on the old PC: each
// waits before it runs the real program and after it.
std::string slow_children_launcher() {
  const std::string dir = test::temp_dir();
  fs::copy_file(test::bin("demo"), dir + "/demo");
  for (const std::string name : {"hexa", "pyra"}) {
    const std::string delay = std::to_string(kStartDelayMs / 1000.0);
    std::ofstream(dir + "/" + name) << "#!/bin/sh\nsleep " << delay << "\n'" << test::bin(name) << "'\nstatus=$?\nsleep "
                                    << delay << "\nexit $status\n";
    fs::permissions(dir + "/" + name, fs::perms::owner_all);
  }
  return dir + "/demo";
}

// The launcher's text screen while a child loads, as the window shows it at scale 1.
std::vector<std::uint32_t> loading_screen() {
  TextScreen text;
  text.textcolor(9);
  text.gotoxy(30, 15);
  text.write(cp866_from_utf8("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."), true);
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> frame{};
  text_frame(text, frame);
  std::vector<std::uint32_t> out;
  for (std::uint8_t c : frame) out.push_back(kVgaPalette[c]);
  return out;
}

// The samples from the window's first showing to its last: it opens as the launcher starts
// and goes as the launcher ends; in between it must be there in every sample.
std::pair<std::size_t, std::size_t> shown_span(const std::vector<test::WindowSample>& samples) {
  auto shown = [](const test::WindowSample& s) { return !s.windows.empty() && s.windows[0].viewable; };
  std::size_t first = 0;
  while (first < samples.size() && !shown(samples[first])) ++first;
  std::size_t last = samples.size();
  while (last > first && !shown(samples[last - 1])) --last;
  return {first, last};
}

class LauncherWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    bool skipped = false;
    const std::string problem = server_.start(&skipped);
    if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
    ASSERT_EQ(problem, "");
  }

  // One cycle of the launcher with slow children, watched every 20 ms.
  std::vector<test::WindowSample> watched_cycle(const std::vector<std::string>& extra, bool with_pixels,
                                                test::RunResult* r) {
    const std::string demo = slow_children_launcher();
    test::WindowWatch watch(server_.display(), 20, with_pixels);
    std::vector<std::string> args{"--fast", "--cycles", "1", "--scale", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    *r = test::run(demo, args, x_env(server_));
    return watch.stop();
  }

  // The launcher's one window once it is viewable, or 0 when it never shows.
  unsigned long launcher_window() const {
    unsigned long id = 0;
    test::soon([&] {
      const auto windows = test::korvelin_windows(server_.display(), false);
      if (windows.size() == 1 && windows[0].viewable) id = windows[0].id;
      return id != 0;
    });
    return id;
  }

  test::XServer server_;
};

TEST_F(LauncherWindow, OneWindowKeepsItsIdSizeAndFullScreenStateThroughEveryChild) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full screen" : "a window");
    test::RunResult r;
    const auto samples = watched_cycle(full ? std::vector<std::string>{"--fullscreen"} : std::vector<std::string>{},
                                       false, &r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // From the window's first showing to its last, the same one window in every sample.
    auto [first, end] = shown_span(samples);
    ASSERT_LT(first, end) << "no window of class korvelin was seen";
    const std::size_t last = end - 1;
    // Two starts of kStartDelayMs each, before and after: the cycle lasts longer than this.
    EXPECT_GE(samples[last].ms - samples[first].ms, 4 * kStartDelayMs);
    // Xvfb has no window manager to grant full screen: the window takes the monitor itself,
    // a moment after it opens, and keeps it from then on.
    const std::size_t opened = first;
    if (full) {
      auto covers = [](const test::WindowSample& s) {
        const test::WindowLook& l = s.windows[0];
        return l.x == 0 && l.y == 0 && l.w == test::kScreenW && l.h == test::kScreenH;
      };
      while (first < last && !covers(samples[first])) ++first;
      EXPECT_TRUE(covers(samples[first])) << "full screen never covered the monitor";
      EXPECT_LE(samples[first].ms - samples[opened].ms, 1500);
    }
    const test::WindowLook& w = samples[first].windows[0];
    EXPECT_EQ(w.wm_class, "korvelin.korvelin");
    if (!full) {
      EXPECT_EQ(w.w, 640);
      EXPECT_EQ(w.h, 480);
    }
    std::vector<std::string> names;  // the window's names in turn
    for (std::size_t i = opened; i <= last; ++i) {
      ASSERT_EQ(samples[i].windows.size(), 1u) << "at " << samples[i].ms << " ms";
      const test::WindowLook& s = samples[i].windows[0];
      EXPECT_EQ(s.id, w.id) << "at " << samples[i].ms << " ms";
      EXPECT_TRUE(s.viewable) << "at " << samples[i].ms << " ms";
      if (i >= first) {
        EXPECT_EQ(s.fullscreen, w.fullscreen) << "at " << samples[i].ms << " ms";
        EXPECT_EQ((std::array{s.x, s.y, s.w, s.h}), (std::array{w.x, w.y, w.w, w.h})) << "at " << samples[i].ms << " ms";
      }
      if (names.empty() || names.back() != s.title) names.push_back(s.title);
    }
    // The launcher ends as pyra returns, before its own name may be seen again.
    if (names.size() == 5) names.pop_back();
    EXPECT_EQ(names, (std::vector<std::string>{"Корвелин", "Корвелин — куб", "Корвелин", "Корвелин — тетраэдр"}));
  }
}

TEST_F(LauncherWindow, TheLoadingMessageStandsUntilTheChildsFirstPicture) {
  test::RunResult r;
  const auto samples = watched_cycle({}, true, &r);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::uint32_t> loading = loading_screen();
  // The runs of samples showing the loading message: one a child, each unbroken until the
  // child's first picture, and the window there in every sample meanwhile.
  const auto [first, end] = shown_span(samples);
  std::vector<int> runs;
  bool in_run = false;
  for (std::size_t i = first; i < end; ++i) {
    const test::WindowSample& s = samples[i];
    ASSERT_EQ(s.windows.size(), 1u) << "at " << s.ms << " ms";
    ASSERT_TRUE(s.windows[0].viewable) << "at " << s.ms << " ms";
    const bool shows_loading = s.windows[0].pixels == loading;
    if (shows_loading && !in_run) runs.push_back(0);
    if (shows_loading) ++runs.back();
    in_run = shows_loading;
  }
  ASSERT_EQ(runs.size(), 2u) << "one run of the loading message before hexa, one before pyra, none after either";
  for (int n : runs) EXPECT_GE(n, kStartDelayMs / 20 / 2) << "samples of the loading message in a start";
}

// What the window manager's close button sends.
void press_close_button(const std::string& display, unsigned long window) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(xd, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(xd, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(xd, window, False, NoEventMask, &ev);
  XCloseDisplay(xd);
}

TEST_F(LauncherWindow, TheWindowsKeysReachTheChild) {
  // hexa opens its exit box at 1 s and waits; a Y typed in the launcher's window ends it
  // (status 1: a failed start, a new cycle), and the next hexa opens its box again.
  const std::string dir = test::temp_dir();
  std::future<test::RunResult> launcher = std::async(std::launch::async, [&] {
    return test::run(test::bin("demo"), {"--fast", "--keys", "hexa@1000:ctrl+c", "--trace", dir + "/trace"},
                     x_env(server_));
  });
  int pressed = 0;
  bool closed = false;
  for (int i = 0; i < 400 && launcher.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i) {
    const auto windows = test::korvelin_windows(server_.display(), false);
    if (windows.size() != 1 || windows[0].title != "Корвелин — куб") continue;
    std::ifstream trace(dir + "/trace");
    const std::string t((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    const bool second_box = t.find("hexa#2") != std::string::npos &&
                            t.find("ВЫХОД", t.find("hexa#2")) != std::string::npos;
    if (second_box || i > 300) {
      press_close_button(server_.display(), windows[0].id);  // so that the launcher ends
      closed = true;
      break;
    }
    if (pressed == 0 && t.find("ВЫХОД") != std::string::npos) {
      test::type_key(server_.display(), windows[0].id, 'y');
      ++pressed;
    }
  }
  ASSERT_TRUE(closed) << "hexa never ran twice";
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the launcher went on";
  const test::RunResult r = launcher.get();
  EXPECT_EQ(r.status, 1) << r.err;
  std::ifstream trace(dir + "/trace");
  const std::string t((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_NE(t.find("hexa#1 1000 exit 1\n"), std::string::npos) << "the Y ended the first hexa in its box";
}

TEST_F(LauncherWindow, TheHostControlsActOnTheChildThatShows) {
  // hexa waits in its exit box from 1 s; Ctrl+F5 typed in the launcher's window is the
  // host's screenshot of the child's screen, taken by the child, and never a key of either.
  const std::string dir = test::temp_dir();
  std::future<test::RunResult> launcher = std::async(std::launch::async, [&] {
    return test::run(test::bin("demo"),
                     {"--fast", "--shots", dir, "--keys", "hexa@1000:ctrl+c", "--trace", dir + "/trace"},
                     x_env(server_));
  });
  bool pressed = false, closed = false;
  for (int i = 0; i < 400 && launcher.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i) {
    const auto windows = test::korvelin_windows(server_.display(), false);
    if (windows.size() != 1 || windows[0].title != "Корвелин — куб") continue;
    std::ifstream trace(dir + "/trace");
    const std::string t((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    if (!pressed && t.find("ВЫХОД") != std::string::npos) {
      test::type_key(server_.display(), windows[0].id, XK_F5, XK_Control_L);
      pressed = true;
      continue;
    }
    if (pressed && (!test::file_named(dir, "hexa-1-key-").empty() || i > 300)) {
      press_close_button(server_.display(), windows[0].id);
      closed = true;
      break;
    }
  }
  ASSERT_TRUE(closed) << "hexa's exit box never came";
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the launcher went on";
  EXPECT_NE(test::file_named(dir, "hexa-1-key-"), "") << "the child took the host's screenshot";
  EXPECT_EQ(test::file_named(dir, "demo-1-key-"), "") << "the launcher took none";
  std::ifstream trace(dir + "/trace");
  const std::string t((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
  EXPECT_EQ(t.find("hexa#1 1000 exit"), std::string::npos) << "the chord reached no program as a key";
}

TEST_F(LauncherWindow, TheSpeedIsThePackagesForTheChildrenAndBack) {
  // Under the real clock: Ctrl+F12 twice typed on the title makes the package x4; hexa runs
  // at it; Ctrl+F11 typed once hexa has shown a while makes it x2, which pyra then runs at.
  // Each child's two host screenshots, 4000 ms of machine time apart, tell its speed by the
  // wall time between them; then it seeks to near its end.
  const std::string dir = test::temp_dir();
  const std::string keys =
      "500:space 600:space hexa@2000:host:screenshot hexa@6000:host:screenshot hexa@6001:seek:49000 "
      "pyra@2000:host:screenshot pyra@6000:host:screenshot pyra@6001:seek:34000";
  std::future<test::RunResult> launcher = std::async(std::launch::async, [&] {
    return test::run(test::bin("demo"), {"--scale", "1", "--cycles", "1", "--shots", dir, "--keys", keys},
                     x_env(server_));
  });
  const unsigned long id = launcher_window();
  ASSERT_NE(id, 0u) << "the launcher's window never showed";
  for (int i = 0; i < 2; ++i) {
    test::xtest_chord(server_.display(), id, {XK_Control_L, XK_F12});
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // The host screenshots of a program, by machine time (under the real clock a shot is
  // taken at the first platform call at or after its time), and when each was written.
  auto key_shots = [&](const std::string& program) {
    std::map<long, fs::file_time_type> out;
    for (const test::KeyFile& f : test::key_files(dir, program, ".png")) out[f.ms] = fs::last_write_time(dir + "/" + f.name);
    return out;
  };
  ASSERT_TRUE(test::soon([&] { return key_shots("hexa").size() == 2; })) << "hexa never took its second screenshot";
  test::xtest_chord(server_.display(), id, {XK_Control_L, XK_F11});
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the launcher went on";
  const test::RunResult r = launcher.get();
  EXPECT_EQ(r.status, 0) << r.err;
  // Machine time over wall time between a program's two screenshots.
  auto speed_of = [&](const std::string& program) {
    const std::map<long, fs::file_time_type> shots = key_shots(program);
    if (shots.size() != 2) return 0.0;
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(shots.rbegin()->second - shots.begin()->second);
    return static_cast<double>(shots.rbegin()->first - shots.begin()->first) / static_cast<double>(wall.count());
  };
  const double hexa = speed_of("hexa"), pyra = speed_of("pyra");
  EXPECT_GT(hexa, 3.0) << "x4";
  EXPECT_LT(hexa, 5.0) << "x4";
  EXPECT_GT(pyra, 1.5) << "x2";
  EXPECT_LT(pyra, 2.5) << "x2";
}

TEST_F(LauncherWindow, AHostKeyTypedDuringASwitchActsOnTheProgramThatShowsNext) {
  // Under the real clock, hexa a stand-in that ends at once, pyra slow to start (its loading
  // message stands a second). After hexa's end the launcher's chooser shows: Ctrl+F12 and
  // Alt+P are the launcher's (x2, paused), Alt+P again goes on. Once pyra is started, before
  // its first picture, Ctrl+F12 and Alt+P are pyra's, which shows next: it starts paused, and
  // goes on at x4; the launcher is not paused, and is at x4 after pyra.
  const std::string dir = test::temp_dir();
  fs::copy_file(test::bin("demo"), dir + "/demo");
  fs::copy_file(test::bin("hexa_standin"), dir + "/hexa");
  std::ofstream(dir + "/pyra") << "#!/bin/sh\nsleep 1\nexec '" << test::bin("pyra") << "' \"$@\"\n";
  fs::permissions(dir + "/pyra", fs::perms::owner_all);
  std::future<test::RunResult> launcher = std::async(std::launch::async, [&] {
    return test::run(dir + "/demo",
                     {"--scale", "1", "--cycles", "2", "--shots", dir, "--trace", dir + "/trace", "--keys",
                      "500:space 600:space pyra@8000:seek:34500"},
                     x_env(server_));
  });
  const unsigned long id = launcher_window();
  ASSERT_NE(id, 0u) << "the launcher's window never showed";
  auto type = [&](const std::vector<unsigned long>& chord) {
    test::xtest_chord(server_.display(), id, chord);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  };
  // The launcher's calls from the one that matches on.
  auto traced_after = [&](const std::string& call) {
    std::vector<std::string> out;
    bool seen = false;
    for (const test::TraceLine& l : test::read_trace(dir + "/trace")) {
      if (l.program != "demo#1") continue;
      if (seen) out.push_back(l.call);
      seen = seen || l.call == call;
    }
    return std::make_pair(seen, out);
  };
  // Ctrl+F5: the machine time of the PNG that the program taking host keys writes.
  struct Shot {
    long ms = -1;
    fs::file_time_type written;
  };
  auto shot = [&](const std::string& program) {
    const std::vector<test::KeyFile> before = test::key_files(dir, program, ".png");
    type({XK_Control_L, XK_F5});
    Shot s;
    test::soon([&] {
      for (const test::KeyFile& f : test::key_files(dir, program, ".png")) {
        if (std::any_of(before.begin(), before.end(), [&](const test::KeyFile& b) { return b.name == f.name; }))
          continue;
        s.ms = f.ms;
        s.written = fs::last_write_time(dir + "/" + f.name);
      }
      return s.ms >= 0;
    });
    return s;
  };
  // Machine time over wall time between two of a program's PNGs a second apart.
  auto rate = [&](const std::string& program) {
    const Shot a = shot(program);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const Shot b = shot(program);
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(b.written - a.written).count();
    return wall > 0 ? static_cast<double>(b.ms - a.ms) / static_cast<double>(wall) : 0.0;
  };

  ASSERT_TRUE(test::soon([&] { return !traced_after("system hexa").second.empty(); })) << "hexa never ended";
  type({XK_Control_L, XK_F12});
  type({XK_Alt_L, XK_p});
  const Shot paused = shot("demo");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shot("demo").ms, paused.ms) << "the launcher, which showed, was paused";
  type({XK_Alt_L, XK_p});

  ASSERT_TRUE(test::soon([&] { return traced_after("system pyra").first; })) << "pyra was never started";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its loading message stands
  type({XK_Control_L, XK_F12});
  type({XK_Alt_L, XK_p});
  ASSERT_TRUE(test::soon([&] {
    const auto windows = test::korvelin_windows(server_.display(), false);
    return windows.size() == 1 && windows[0].title == "Корвелин — тетраэдр";
  })) << "pyra never showed";
  const Shot pyra_paused = shot("pyra");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shot("pyra").ms, pyra_paused.ms) << "pyra, which showed next, was paused";
  type({XK_Alt_L, XK_p});
  const double pyra = rate("pyra");
  EXPECT_GT(pyra, 3.0) << "x4";
  EXPECT_LT(pyra, 5.0) << "x4";

  // pyra seeks to its end; the launcher's second cycle begins with the title.
  ASSERT_TRUE(test::soon([&] {
    const auto after = traced_after("system pyra").second;
    return std::find(after.begin(), after.end(), "outtextxy 20 200 КОРВЕЛИН") != after.end();
  })) << "the launcher's second cycle never came";
  const double demo = rate("demo");
  EXPECT_GT(demo, 3.0) << "x4, going on";
  EXPECT_LT(demo, 5.0) << "x4, going on";
  press_close_button(server_.display(), id);
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the launcher went on";
  const test::RunResult r = launcher.get();
  EXPECT_EQ(r.status, 1) << r.err;
}

TEST(LauncherWindowClose, TheCloseButtonWhileAChildRunsEndsTheChildAndTheLauncher) {
  // Declared before the server, so that should the launcher go on, the server's end ends
  // it (its X connection breaks) before the wait for it at the end of the test.
  std::future<test::RunResult> launcher;
  test::XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  // hexa opens its exit box at 1 s and then waits for a key in the window for as long as
  // it takes; the title and introduction pass at once under the virtual clock.
  launcher = std::async(std::launch::async, [&] {
    return test::run(test::bin("demo"), {"--fast", "--keys", "hexa@1000:ctrl+c"}, x_env(server));
  });
  bool child_seen = false;
  for (int i = 0; i < 200 && launcher.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i) {
    const auto windows = test::korvelin_windows(server.display(), false);
    if (windows.size() != 1 || windows[0].title != "Корвелин — куб") continue;
    child_seen = true;
    press_close_button(server.display(), windows[0].id);
    break;
  }
  EXPECT_TRUE(child_seen) << "hexa never drew into the launcher's window";
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the launcher went on";
  const test::RunResult r = launcher.get();
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(WindowUnderTheVirtualClock, AProgramWaitingForAKeyShowsThePictureItWaitsOn) {
  // The exit box drawn, then a wait for Y or N with no deadline: the window must show the
  // box (as the headless screenshot has it), not the picture of the frame before it.
  struct Case {
    std::string program, box_at, shot_at;
  };
  for (const Case& c : {Case{"demo", "1000", "1500"}, Case{"hexa", "8000", "8500"}}) {
    SCOPED_TRACE(c.program);
    const test::ProgramRun headless = test::run_traced(c.program, c.box_at + ":ctrl+c " + c.shot_at + ":shot " +
                                                                      c.shot_at + ":y");
    const test::Picture box = test::shot_at(headless, std::stol(c.shot_at));
    ASSERT_TRUE(box.ok());
    std::vector<std::uint32_t> expected;
    for (std::uint8_t p : box.px) expected.push_back(kVgaPalette[p]);

    test::XServer server;
    bool skipped = false;
    const std::string problem = server.start(&skipped);
    if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
    ASSERT_EQ(problem, "");
    std::future<test::RunResult> run = std::async(std::launch::async, [&] {
      return test::run(test::bin(c.program), {"--fast", "--scale", "1", "--keys", c.box_at + ":ctrl+c"},
                       x_env(server));
    });
    bool shown = false;
    unsigned long window = 0;
    for (int i = 0; i < 200 && !shown && run.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
         ++i) {
      const auto windows = test::korvelin_windows(server.display(), true);
      if (windows.size() != 1) continue;
      window = windows[0].id;
      shown = windows[0].pixels == expected;
    }
    EXPECT_TRUE(shown) << "the window never showed the exit box";
    if (window != 0) test::type_key(server.display(), window, 'y');
    ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "Y did not end it";
    EXPECT_EQ(run.get().status, 1);
  }
}

}  // namespace
}  // namespace korvelin
