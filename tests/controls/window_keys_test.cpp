// The host keys as a teacher types them: every chord the F1 help names, typed through XTest
// under Xvfb's own keymap into a cube program's window under the real clock, with the effect
// each must have. A paused program stands at the moment a seek lands on, so each Ctrl+F5's
// PNG names that moment: the marks of a plain run under the virtual clock, press after press.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/palette.h"
#include "tests/support/picture.h"
#include "tests/support/poll.h"
#include "tests/support/program_run.h"
#include "tests/support/run.h"
#include "tests/support/xserver.h"
#include "tests/support/xwindows.h"

#include <X11/keysym.h>  // last: its names would upset the other headers

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;
using Chord = std::vector<unsigned long>;

// A PNG the host wrote at Ctrl+F5: its machine time and when it was written.
struct KeyShot {
  long ms = -1;
  fs::file_time_type written;
  std::string path;
};

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    bool skipped = false;
    const std::string problem = server_.start(&skipped);
    if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
    ASSERT_EQ(problem, "");
  }

  std::vector<std::string> env() const {
    return {"DISPLAY=" + server_.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"};
  }

  // The program's one window, once it shows.
  WindowLook window() const {
    WindowLook w;
    soon([&] {
      const std::vector<WindowLook> all = korvelin_windows(server_.display(), false);
      if (all.size() == 1 && all[0].viewable) w = all[0];
      return w.id != 0;
    });
    return w;
  }

  // A chord, and a moment before the next: a key let go and pressed again within the same
  // millisecond is the X server's auto-repeat to SDL.
  void type(const Chord& chord) {
    xtest_chord(server_.display(), id_, chord);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

  // Ctrl+F5, and the PNG it wrote.
  KeyShot shot() {
    const std::vector<KeyFile> before = key_files(dir_, "hexa", ".png");
    type({XK_Control_L, XK_F5});
    KeyShot s;
    soon([&] {
      for (const KeyFile& f : key_files(dir_, "hexa", ".png")) {
        if (std::any_of(before.begin(), before.end(), [&](const KeyFile& b) { return b.name == f.name; })) continue;
        s.path = dir_ + "/" + f.name;
        s.ms = f.ms;
      }
      return s.ms >= 0;
    });
    if (s.ms >= 0) {
      soon([&] { return fs::file_size(s.path) > 0; });
      s.written = fs::last_write_time(s.path);
    }
    return s;
  }

  // How many pixels of the rectangle (l, t)-(r, b) of the window's picture (scale 1) differ
  // from the screenshot's; -1 when the window is not 640 x 480.
  int differing(const Picture& p, int l, int t, int r, int b) const {
    const std::vector<WindowLook> all = korvelin_windows(server_.display(), true);
    if (all.size() != 1 || all[0].w != 640 || all[0].h != 480 || !p.ok()) return -1;
    int n = 0;
    for (int y = t; y <= b; ++y) {
      for (int x = l; x <= r; ++x) n += all[0].pixels[static_cast<std::size_t>(y * 640 + x)] != kVgaPalette[p.at(x, y)];
    }
    return n;
  }

  // Before the server: should the program go on after a failure, the server's end ends it
  // (its X connection breaks) before the wait for it.
  std::future<RunResult> run_;
  XServer server_;
  std::string dir_ = temp_dir();
  unsigned long id_ = 0;
};

TEST_F(WindowKeys, EveryChordOfTheHelpDoesWhatItSays) {
  const ProgramRun plain = run_traced("hexa", "", {"--headless", "--fast", "--shots-at", "pages"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<long> pages = page_marks(plain), tasks = task_starts(plain.trace);
  ASSERT_EQ(tasks.size(), 3u);
  auto page_at_or_before = [&](long ms) {  // 1-based position, as the strip counts
    return static_cast<int>(std::upper_bound(pages.begin(), pages.end(), ms) - pages.begin());
  };

  run_ = std::async(std::launch::async, [&] { return test::run(bin("hexa"), {"--scale", "1", "--shots", dir_}, env()); });
  const WindowLook w = window();
  ASSERT_NE(w.id, 0u) << "the window never showed";
  id_ = w.id;
  ASSERT_TRUE(soon([&] { return shot().ms >= 7000; })) << "the cube's first task runs";

  // Alt+P pauses: the moment stands still.
  type({XK_Alt_L, XK_p});
  const KeyShot paused = shot();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shot().ms, paused.ms);

  // The seeks, paused: each lands on its mark, press after press. The first goes back from
  // the moment the real clock had reached: the run under it is behind one under the virtual
  // clock by what its drawing took, so its page there is one of the virtual run's pages up
  // to that moment, the one it lands on the page before. From there on the run is the
  // virtual one's, and every landing is exact.
  type({XK_Alt_L, XK_Left});
  const long back = shot().ms;
  const auto at = std::find(pages.begin(), pages.end(), back);
  ASSERT_NE(at, pages.end()) << back << " is no page's start";
  ASSERT_NE(at + 1, pages.end());
  EXPECT_LE(*(at + 1), paused.ms) << "the page after it had begun when the run was paused";
  const int page = static_cast<int>(at - pages.begin()) + 1;  // where the run now is
  ASSERT_GE(page, 3);
  struct Seek {
    const char* what;
    Chord chord;
    long lands;
  };
  auto page_ms = [&](int n) { return pages[static_cast<std::size_t>(n - 1)]; };
  const int page_in_task3 = page_at_or_before(tasks[2]);
  const std::vector<Seek> seeks = {
      {"Alt+Left again", {XK_Alt_L, XK_Left}, page_ms(page - 1)},
      {"Alt+Left a third time", {XK_Alt_L, XK_Left}, page_ms(page - 2)},
      {"Alt+3 after going back", {XK_Alt_L, XK_3}, tasks[2]},
      {"Alt+Right", {XK_Alt_L, XK_Right}, page_ms(page_in_task3 + 1)},
      {"Alt+Right again", {XK_Alt_L, XK_Right}, page_ms(page_in_task3 + 2)},
      {"Alt+Home", {XK_Alt_L, XK_Home}, tasks[2]},
      {"Alt+Left from the task's start", {XK_Alt_L, XK_Left}, page_ms(page_in_task3 - 1)},
      {"Alt+2", {XK_Alt_L, XK_2}, tasks[1]},
      {"Alt+3", {XK_Alt_L, XK_3}, tasks[2]},
      {"Alt+1", {XK_Alt_L, XK_1}, tasks[0]},
  };
  for (const Seek& s : seeks) {
    type(s.chord);
    EXPECT_EQ(shot().ms, s.lands) << s.what;
  }

  // Ctrl+F12 twice: x4; Alt+Pause goes on; then Ctrl+F11 four times: x0.25. Machine time
  // against the wall between two PNGs a second apart.
  auto rate = [&] {
    const KeyShot a = shot();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const KeyShot b = shot();
    const double wall = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(b.written - a.written).count());
    return static_cast<double>(b.ms - a.ms) / wall;
  };
  type({XK_Control_L, XK_F12});
  type({XK_Control_L, XK_F12});
  type({XK_Alt_L, XK_Pause});
  const double fast = rate();
  EXPECT_GT(fast, 3.0);
  EXPECT_LT(fast, 5.0);
  for (int i = 0; i < 4; ++i) type({XK_Control_L, XK_F11});
  const double slow = rate();
  EXPECT_GT(slow, 0.15);
  EXPECT_LT(slow, 0.35);
  type({XK_Alt_L, XK_p});

  // Ctrl+Shift+F5 starts a GIF and stops it: a whole file.
  type({XK_Control_L, XK_Shift_L, XK_F5});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  type({XK_Control_L, XK_Shift_L, XK_F5});
  ASSERT_TRUE(soon([&] { return key_files(dir_, "hexa", ".gif").size() == 1; })) << "the GIF was never finished";
  {
    std::ifstream gif(dir_ + "/" + key_files(dir_, "hexa", ".gif")[0].name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(gif)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    EXPECT_EQ(bytes.back(), ';');
  }

  // F1 while the strip shows: the help over the picture; Esc: the picture alone again.
  const KeyShot still = shot();  // a host key: the strip shows
  const Picture picture = read_shot(still.path);
  type({XK_F1});
  EXPECT_TRUE(soon([&] {
    return differing(picture, 60, 40, 579, 420) > 3000 && differing(picture, 0, 0, 59, 459) == 0 &&
           differing(picture, 580, 0, 639, 459) == 0 && differing(picture, 0, 464, 639, 479) > 0;
  })) << "the help box over the picture, the strip under it: " << differing(picture, 60, 40, 579, 420) << " "
      << differing(picture, 0, 0, 59, 459) << " " << differing(picture, 580, 0, 639, 459) << " "
      << differing(picture, 0, 464, 639, 479);
  type({XK_Escape});
  EXPECT_TRUE(soon([&] { return differing(picture, 0, 0, 639, 479) == 0; })) << "the picture alone";

  // Alt+Enter: the whole monitor, with no window manager to grant it; again: the window.
  // The picture at twice its size in the middle of the monitor's 1280 x 1024.
  auto full_screen_shows = [&] {
    const std::vector<WindowLook> all = korvelin_windows(server_.display(), true);
    if (all.size() != 1 || all[0].x != 0 || all[0].y != 0 || all[0].w != kScreenW || all[0].h != kScreenH) return false;
    for (int y = 0; y < 960; y += 7) {
      for (int x = 0; x < 1280; x += 7) {
        if (all[0].pixels[static_cast<std::size_t>((y + 32) * 1280 + x)] != kVgaPalette[picture.at(x / 2, y / 2)])
          return false;
      }
    }
    return true;
  };
  type({XK_Alt_L, XK_Return});
  EXPECT_TRUE(soon(full_screen_shows)) << "full screen on the whole monitor";
  type({XK_Alt_L, XK_Return});
  EXPECT_TRUE(soon([&] {
    const WindowLook now = window();
    return now.w == 640 && now.h == 480 && differing(picture, 0, 0, 639, 479) == 0;
  })) << "the window again, as it was";
  // No smaller than the picture, though no window manager keeps it so.
  resize_window(server_.display(), id_, 300, 200);
  EXPECT_TRUE(soon([&] {
    const WindowLook now = window();
    return now.w == 640 && now.h == 480;
  }));

  // The program's own keys end it: Ctrl+C and Y, once it goes on.
  type({XK_Alt_L, XK_p});
  type({XK_Control_L, XK_c});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  type({XK_y});
  ASSERT_EQ(run_.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  const RunResult r = run_.get();
  EXPECT_EQ(r.status, 1) << r.err;
}

// With a window manager full screen is the manager's: the window takes nothing itself, and
// Alt+Enter gives the manager's window back.
TEST_F(WindowKeys, AWindowManagersFullScreenIsItsOwn) {
  bool skipped = false;
  const std::string problem = server_.start_window_manager(&skipped);
  if (skipped) GTEST_SKIP() << "openbox is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  run_ = std::async(std::launch::async, [&] { return test::run(bin("hexa"), {"--scale", "1", "--shots", dir_}, env()); });
  const WindowLook w = window();
  if (w.id == 0 && run_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    const RunResult r = run_.get();
    FAIL() << "hexa ended with " << r.status << ": " << r.err;
  }
  ASSERT_NE(w.id, 0u) << "the window never showed";
  id_ = w.id;
  ASSERT_TRUE(soon([&] { return window().w == 640 && !window().fullscreen; }));
  type({XK_Alt_L, XK_Return});
  auto managers_full_screen = [&] {
    const WindowLook now = window();
    return now.fullscreen && now.x == 0 && now.y == 0 && now.w == kScreenW && now.h == kScreenH;
  };
  EXPECT_TRUE(soon(managers_full_screen)) << "the manager put the window in full screen";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // past the time the window waits for it
  EXPECT_TRUE(managers_full_screen()) << "and it stays the manager's";
  type({XK_Alt_L, XK_Return});
  EXPECT_TRUE(soon([&] {
    const WindowLook now = window();
    return !now.fullscreen && now.w == 640 && now.h == 480;
  })) << "the window again";
  type({XK_Control_L, XK_c});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  type({XK_y});
  ASSERT_EQ(run_.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(run_.get().status, 1);
}

}  // namespace
}  // namespace korvelin::test
