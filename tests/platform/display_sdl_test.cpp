// The window display under a private Xvfb server: the picture on the X screen is the
// framebuffer in the VGA colours at a whole scale, follows each change exactly (on a 16-bit
// screen too), the text screen is drawn in font 0, the window opens where it is told, hides
// and shows, and keys come out as PC scan codes.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/textscreen.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/palette.h"
#include "platform/host/display.h"
#include "platform/host/sharp_scale.h"
#include "tests/support/environment.h"
#include "tests/support/xserver.h"
#include "tests/support/xwindows.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) would upset the other headers
#include <X11/Xutil.h>


// libdbus, which SDL's X11 driver loads, keeps a buffer until dbus_shutdown(), which SDL
// leaves to the application; the sanitizers' leak check must not count it against us.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace korvelin {
namespace {

using test::kScreenH;
using test::screen_pixels;
using test::kScreenW;
using test::XServer;

// The display's SDL window: the one window of this process.
SDL_Window* the_window() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  ADD_FAILURE() << "no window";
  return nullptr;
}

// "x,y,w,h" of the display's window on the X screen.
std::string window_place() {
  SDL_Window* w = the_window();
  if (!w) return "";
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height);
}

// What the X server shows in the display's window.
std::vector<std::uint32_t> pixels_of_the_window(const std::string& display) {
  SDL_Window* w = the_window();
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowSize(w, &width, &height);
  return screen_pixels(display, x, y, width, height);
}

std::vector<std::uint8_t> pattern() {
  std::vector<std::uint8_t> px(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) px[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>((x / 5 + y / 3 + x * y) % 16);
  return px;
}

// The picture as the window must show it: each pixel a scale x scale block in its colour.
std::vector<std::uint32_t> expected_screen(const std::vector<std::uint8_t>& px, int scale) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < 480 * scale; ++y)
    for (int x = 0; x < 640 * scale; ++x) out.push_back(kVgaPalette[px[static_cast<std::size_t>((y / scale) * 640 + x / scale)]]);
  return out;
}

// A picture, then the same changed in places, one change a picture: a pixel in each corner,
// the two ends of a row, a block, every pixel.
std::vector<std::vector<std::uint8_t>> changing_pictures() {
  std::vector<std::vector<std::uint8_t>> out{pattern()};
  auto change = [&out](std::initializer_list<std::pair<int, int>> from_to_x, int y0, int y1) {
    out.push_back(out.back());
    for (auto [x0, x1] : from_to_x)
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          std::uint8_t& p = out.back()[static_cast<std::size_t>(y * 640 + x)];
          p = static_cast<std::uint8_t>((p + 1) % 16);
        }
  };
  change({{0, 0}}, 0, 0);
  change({{639, 639}}, 479, 479);
  change({{0, 0}, {639, 639}}, 0, 0);
  change({{0, 0}}, 479, 479);
  change({{3, 3}, {636, 636}}, 200, 200);
  change({{7, 90}}, 101, 150);
  change({{0, 639}}, 0, 479);
  return out;
}

// The window on the 24-bit screen as it must show the picture fitted into w x h: the sharp
// scaler's picture in the largest 4:3 rectangle, black around.
std::vector<std::uint32_t> fitted_screen(const std::vector<std::uint8_t>& px, int w, int h) {
  std::vector<std::uint32_t> argb(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) argb[i] = 0xFF000000u | kVgaPalette[px[i]];
  const PixelRect place = fit_four_by_three(w, h);
  SharpScaler scaler;
  scaler.resize(640, 480, place.w, place.h);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(place.w * place.h));
  scaler.scale(argb.data(), {0, 0, 640, 480}, scaled.data(), place.w);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h), 0);
  for (int y = 0; y < place.h; ++y)
    for (int x = 0; x < place.w; ++x)
      out[static_cast<std::size_t>((place.y + y) * w + place.x + x)] = scaled[static_cast<std::size_t>(y * place.w + x)] & 0xFFFFFF;
  return out;
}

// How many pixels differ, for a short failure message instead of a million lines.
std::size_t differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class WindowDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<XServer>();
    bool skipped = false;
    problem_ = server_->start(&skipped);
    skipped_ = skipped;
    env_ = std::make_unique<test::ScopedEnvironment>();
    env_->set("DISPLAY", server_->display());
    env_->set("SDL_VIDEODRIVER", "x11");
    env_->unset("WAYLAND_DISPLAY");  // only our X server may be found
    // SDL's own software renderer, without OpenGL behind the window's framebuffer: each
    // frame is on the X screen when the present returns, and Mesa's driver (which keeps
    // allocations past its unloading) stays out of the process.
    env_->set("SDL_RENDER_DRIVER", "software");
    env_->set("SDL_FRAMEBUFFER_ACCELERATION", "0");
  }
  static void TearDownTestSuite() {
    env_.reset();  // the rest of the test program sees the environment it started with
    server_.reset();
  }
  void SetUp() override {
    if (skipped_) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem_;
    ASSERT_EQ(problem_, "");
  }

  // A key event as SDL hands it to the display, and what the display makes of it.
  static DisplayEvents key_event(korvelin::Display& d, SDL_Scancode k, bool down, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = k;
    e.key.keysym.mod = mod;
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    DisplayEvents ev;
    d.wait_events(0, &ev);
    return ev;
  }

  static std::unique_ptr<korvelin::Display> open(int scale) {
    std::unique_ptr<korvelin::Display> d = make_window_display(scale, false, 1);
    std::string error;
    EXPECT_TRUE(d->open("hexa", &error)) << error;
    return d;
  }

  static std::vector<std::uint32_t> window_pixels(const korvelin::Display&) { return pixels_of_the_window(server_->display()); }

  static inline std::unique_ptr<XServer> server_;
  static inline std::unique_ptr<test::ScopedEnvironment> env_;
  static inline std::string problem_;
  static inline bool skipped_ = false;
};

TEST_F(WindowDisplay, ShowsTheFramebufferInTheVgaColoursAtScaleOne) {
  auto d = open(1);
  EXPECT_EQ(window_place(), "320,272,640,480") << "centred on the 1280x1024 screen";
  ASSERT_NE(the_window(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(the_window()), "hexa");
  const std::vector<std::uint8_t> px = pattern();
  d->show_graphics(px);
  EXPECT_EQ(differences(window_pixels(*d), expected_screen(px, 1)), 0u);
}

TEST_F(WindowDisplay, ScalesByWholeMultiplesWithCrispPixels) {
  // Scale 0 takes the largest that fits the 1280x1024 screen: 2.
  for (int scale : {2, 0}) {
    auto d = open(scale);
    EXPECT_EQ(window_place(), "0,32,1280,960") << "scale " << scale;
    const std::vector<std::uint8_t> px = pattern();
    d->show_graphics(px);
    EXPECT_EQ(differences(window_pixels(*d), expected_screen(px, 2)), 0u) << "scale " << scale;
  }
}

// Only what changed is drawn again, and exactly: at whole scales and fitted into a window
// wider than 4:3.
TEST_F(WindowDisplay, FollowsPicturesChangedInPlaces) {
  for (int scale : {1, 2}) {
    auto d = open(scale);
    int k = 0;
    for (const std::vector<std::uint8_t>& px : changing_pictures()) {
      d->show_graphics(px);
      EXPECT_EQ(differences(window_pixels(*d), expected_screen(px, scale)), 0u) << "scale " << scale << ", picture " << k++;
    }
  }
  auto d = open(1);
  SDL_SetWindowPosition(the_window(), 0, 0);
  SDL_SetWindowSize(the_window(), 1000, 600);
  DisplayEvents resized;
  for (int i = 0; i < 20; ++i) d->wait_events(10, &resized);  // the resize comes back as an event
  int w = 0, h = 0;
  SDL_GetWindowSize(the_window(), &w, &h);
  ASSERT_EQ((std::pair{w, h}), (std::pair{1000, 600}));
  int k = 0;
  for (const std::vector<std::uint8_t>& px : changing_pictures()) {
    d->show_graphics(px);
    EXPECT_EQ(differences(window_pixels(*d), fitted_screen(px, 1000, 600)), 0u) << "1000x600, picture " << k++;
  }
}

// On a screen of 16 bits a pixel the window's pixels are not ARGB: SDL converts the picture
// as it copies it into them, each colour cut to 5, 6 and 5 bits.
TEST(WindowDisplayAt16Bits, FollowsPicturesChangedInPlaces) {
  XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped, kScreenW, kScreenH, 16);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  test::ScopedEnvironment env;
  env.set("DISPLAY", server.display());
  env.set("SDL_VIDEODRIVER", "x11");
  env.unset("WAYLAND_DISPLAY");
  auto rgb565 = [](std::vector<std::uint32_t> screen) {
    for (std::uint32_t& p : screen) p = ((p >> 19 & 0x1F) << 11) | ((p >> 10 & 0x3F) << 5) | (p >> 3 & 0x1F);
    return screen;
  };
  for (int scale : {1, 2}) {
    std::unique_ptr<korvelin::Display> d = make_window_display(scale, false, 1);
    std::string error;
    ASSERT_TRUE(d->open("hexa", &error)) << error;
    int k = 0;
    for (const std::vector<std::uint8_t>& px : changing_pictures()) {
      d->show_graphics(px);
      EXPECT_EQ(differences(pixels_of_the_window(server.display()), rgb565(expected_screen(px, scale))), 0u)
          << "scale " << scale << ", picture " << k++;
    }
  }
}

TEST_F(WindowDisplay, TextScreenInFontZeroWithDoubledRows) {
  TextScreen text;
  text.clear();
  text.textcolor(9);
  text.gotoxy(80, 25);
  text.write("\x8a", true);  // К in the last cell: the screen scrolls it up to row 24
  text.textcolor(14);
  text.gotoxy(1, 1);
  text.write("A", true);
  text.textcolor(12);
  text.gotoxy(41, 13);
  text.write("g", true);
  auto d = open(1);
  d->show_text(text);

  // 80x25 cells of 8x16 from y = 40; each glyph row drawn twice.
  std::vector<std::uint32_t> expected(640 * 480, 0);
  int lit = 0;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      const TextCell& cell = text.cell(col, row);
      const auto glyph = bitmap_glyph(cell.ch);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
          if (glyph[static_cast<std::size_t>(y / 2)] & (0x80 >> x)) {
            expected[static_cast<std::size_t>((40 + row * 16 + y) * 640 + col * 8 + x)] = kVgaPalette[cell.color];
            ++lit;
          }
    }
  }
  ASSERT_GT(lit, 3 * 2 * 4) << "the glyphs of A, К and g have pixels";
  EXPECT_EQ(differences(window_pixels(*d), expected), 0u);
}

TEST_F(WindowDisplay, KeysBecomePcScanCodes) {
  auto d = open(1);
  struct Case {
    SDL_Scancode key;
    bool down;
    Uint16 mod;
    bool repeat;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {SDL_SCANCODE_C, true, KMOD_NONE, false, {0x2E}},
      {SDL_SCANCODE_C, true, KMOD_NONE, true, {0x2E}},  // auto-repeat is another make
      {SDL_SCANCODE_C, false, KMOD_NONE, false, {0xAE}},
      {SDL_SCANCODE_Y, true, KMOD_LSHIFT, false, {0x15}},
      {SDL_SCANCODE_LCTRL, true, KMOD_NONE, false, {0x1D}},
      {SDL_SCANCODE_LCTRL, false, KMOD_NONE, false, {0x9D}},
      {SDL_SCANCODE_RCTRL, true, KMOD_NONE, false, {0xE0, 0x1D}},
      {SDL_SCANCODE_RCTRL, false, KMOD_NONE, false, {0xE0, 0x9D}},
      {SDL_SCANCODE_RALT, true, KMOD_NONE, false, {0xE0, 0x38}},
      {SDL_SCANCODE_LEFT, true, KMOD_NONE, false, {0xE0, 0x4B}},
      {SDL_SCANCODE_LEFT, false, KMOD_NONE, false, {0xE0, 0xCB}},
      {SDL_SCANCODE_DOWN, true, KMOD_NONE, false, {0xE0, 0x50}},
      {SDL_SCANCODE_DELETE, true, KMOD_NONE, false, {0xE0, 0x53}},
      {SDL_SCANCODE_PAGEDOWN, false, KMOD_NONE, false, {0xE0, 0xD1}},
      {SDL_SCANCODE_KP_ENTER, true, KMOD_NONE, false, {0xE0, 0x1C}},
      {SDL_SCANCODE_KP_DIVIDE, true, KMOD_NONE, false, {0xE0, 0x35}},
      {SDL_SCANCODE_KP_4, true, KMOD_NONE, false, {0x4B}},
      {SDL_SCANCODE_RETURN, true, KMOD_NONE, false, {0x1C}},
      {SDL_SCANCODE_ESCAPE, false, KMOD_NONE, false, {0x81}},
      {SDL_SCANCODE_F12, true, KMOD_NONE, false, {0x58}},
      {SDL_SCANCODE_PAUSE, true, KMOD_NONE, false, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
      {SDL_SCANCODE_PAUSE, false, KMOD_NONE, false, {}},
      {SDL_SCANCODE_PAUSE, true, KMOD_LCTRL, false, {0xE0, 0x46, 0xE0, 0xC6}},
      {SDL_SCANCODE_PAUSE, true, KMOD_RCTRL, true, {}},
      {SDL_SCANCODE_PRINTSCREEN, true, KMOD_NONE, false, {}},
  };
  for (const Case& c : cases) {
    const DisplayEvents ev = key_event(*d, c.key, c.down, c.mod, c.repeat);
    EXPECT_EQ(ev.codes, c.codes) << SDL_GetScancodeName(c.key) << (c.down ? " down" : " up");
    EXPECT_FALSE(ev.close);
  }
  // Several events come out in order, in one call.
  for (SDL_Scancode k : {SDL_SCANCODE_A, SDL_SCANCODE_B}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k;
    SDL_PushEvent(&e);
  }
  DisplayEvents ev;
  d->wait_events(100, &ev);
  EXPECT_EQ(ev.codes, (std::vector<std::uint8_t>{0x1E, 0x30}));
}

TEST_F(WindowDisplay, LeftClicksComeOutAsScreenPixelsAtAnyScale) {
  struct Case {
    int scale;
    int w, h;   // the window made this size, or 0 for the scale's
    int wx, wy;  // where in the window
    Uint8 button;
    std::vector<DisplayEvents::Click> clicks;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 0, SDL_BUTTON_LEFT, {{0, 0}}},
      {1, 0, 0, 639, 479, SDL_BUTTON_LEFT, {{639, 479}}},
      {2, 0, 0, 609, 321, SDL_BUTTON_LEFT, {{304, 160}}},
      {2, 0, 0, 1279, 959, SDL_BUTTON_LEFT, {{639, 479}}},
      {2, 0, 0, 100, 100, SDL_BUTTON_RIGHT, {}},
      // A window wider than 4:3: the picture fills 800x600 in the middle, black beside.
      {1, 1000, 600, 100, 0, SDL_BUTTON_LEFT, {{0, 0}}},
      {1, 1000, 600, 500, 300, SDL_BUTTON_LEFT, {{320, 240}}},
      {1, 1000, 600, 899, 599, SDL_BUTTON_LEFT, {{639, 479}}},
      {1, 1000, 600, 99, 300, SDL_BUTTON_LEFT, {}},
      {1, 1000, 600, 900, 300, SDL_BUTTON_LEFT, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                 std::to_string(c.wx) + "," + std::to_string(c.wy));
    auto d = open(c.scale);
    ASSERT_NE(the_window(), nullptr);
    if (c.w > 0) {
      SDL_SetWindowSize(the_window(), c.w, c.h);
      DisplayEvents resized;
      for (int i = 0; i < 20; ++i) d->wait_events(10, &resized);  // the resize comes back as an event
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(the_window());
    e.button.button = c.button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = c.wx;
    e.button.y = c.wy;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    DisplayEvents ev;
    d->wait_events(0, &ev);
    ASSERT_EQ(ev.clicks.size(), c.clicks.size());
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      EXPECT_EQ(ev.clicks[i].x, c.clicks[i].x);
      EXPECT_EQ(ev.clicks[i].y, c.clicks[i].y);
    }
    EXPECT_TRUE(ev.codes.empty());
  }
}

// Whether the window covers the whole X screen, as full screen does (Xvfb has no window
// manager: the window takes the monitor's place itself), given a moment to get there.
bool full_screen(korvelin::Display& d, bool expected) {
  bool covers = false;
  for (int i = 0; i < 50; ++i) {
    DisplayEvents ev;
    d.wait_events(10, &ev);
    const std::vector<test::WindowLook> w = test::korvelin_windows(std::getenv("DISPLAY"), false);
    covers = w.size() == 1 && w[0].x == 0 && w[0].y == 0 && w[0].w == test::kScreenW && w[0].h == test::kScreenH;
    if (covers == expected) break;
  }
  return covers;
}

TEST_F(WindowDisplay, AltEnterTogglesFullScreenAndTheProgramDoesNotSeeIt) {
  auto d = open(1);
  EXPECT_FALSE(full_screen(*d, false));
  auto key = [&d](SDL_Scancode k, bool down, Uint16 mod, bool repeat = false) {
    return key_event(*d, k, down, mod, repeat).codes;
  };
  EXPECT_TRUE(key(SDL_SCANCODE_RETURN, true, KMOD_LALT).empty());
  EXPECT_TRUE(key(SDL_SCANCODE_RETURN, false, KMOD_LALT).empty());
  EXPECT_TRUE(full_screen(*d, true));
  EXPECT_TRUE(key(SDL_SCANCODE_KP_ENTER, true, KMOD_RALT).empty());
  EXPECT_TRUE(key(SDL_SCANCODE_KP_ENTER, false, KMOD_RALT).empty());
  EXPECT_FALSE(full_screen(*d, false));
  EXPECT_TRUE(key(SDL_SCANCODE_RETURN, true, KMOD_LALT).empty());
  EXPECT_TRUE(key(SDL_SCANCODE_RETURN, true, KMOD_LALT, true).empty()) << "held: repeats do not toggle";
  EXPECT_TRUE(full_screen(*d, true));
}

TEST_F(WindowDisplay, HostKeysAreTakenBeforeTheyBecomeScanCodes) {
  auto d = open(1);
  struct Result {
    std::vector<std::uint8_t> codes;
    std::vector<HostAction> host;
  };
  auto key = [&d](SDL_Scancode k, bool down, Uint16 mod, bool repeat = false) {
    const DisplayEvents ev = key_event(*d, k, down, mod, repeat);
    return Result{ev.codes, ev.host};
  };
  struct Case {
    SDL_Scancode key;
    Uint16 mod;
    HostAction action;
  };
  const Case cases[] = {
      {SDL_SCANCODE_PAUSE, KMOD_LALT, {HostKey::pause, 0}},
      {SDL_SCANCODE_P, KMOD_RALT, {HostKey::pause, 0}},
      {SDL_SCANCODE_F11, KMOD_LCTRL, {HostKey::slower, 0}},
      {SDL_SCANCODE_F12, KMOD_RCTRL, {HostKey::faster, 0}},
      {SDL_SCANCODE_RIGHT, KMOD_LALT, {HostKey::next, 0}},
      {SDL_SCANCODE_LEFT, KMOD_LALT, {HostKey::previous, 0}},
      {SDL_SCANCODE_HOME, KMOD_LALT, {HostKey::task_start, 0}},
      {SDL_SCANCODE_2, KMOD_LALT, {HostKey::task, 2}},
      {SDL_SCANCODE_F5, KMOD_LCTRL, {HostKey::screenshot, 0}},
      {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LSHIFT, {HostKey::record, 0}},
      {SDL_SCANCODE_F5, KMOD_LCTRL | KMOD_LALT, {HostKey::record, 0}},  // where the desktop lets it through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    const Result press = key(c.key, true, c.mod);
    EXPECT_TRUE(press.codes.empty());
    ASSERT_EQ(press.host.size(), 1u);
    EXPECT_EQ(press.host[0], c.action);
    const Result repeat = key(c.key, true, c.mod, true);
    EXPECT_TRUE(repeat.codes.empty() && repeat.host.empty()) << "held: no repeats";
    const Result release = key(c.key, false, 0);  // the modifier may be up first
    EXPECT_TRUE(release.codes.empty() && release.host.empty()) << "its release is the host's too";
  }
  // Without their modifiers they are the PC's keys; Pause keeps its PC meaning.
  EXPECT_EQ(key(SDL_SCANCODE_RIGHT, true, 0).codes, (std::vector<std::uint8_t>{0xE0, 0x4D}));
  EXPECT_EQ(key(SDL_SCANCODE_P, true, 0).codes, (std::vector<std::uint8_t>{0x19}));
  EXPECT_EQ(key(SDL_SCANCODE_PAUSE, true, 0).codes.size(), 6u);
  // F1 and Esc belong to the programs, unless the strip shows.
  EXPECT_EQ(key(SDL_SCANCODE_ESCAPE, true, 0).codes, (std::vector<std::uint8_t>{0x01}));
  EXPECT_EQ(key(SDL_SCANCODE_ESCAPE, false, 0).codes, (std::vector<std::uint8_t>{0x81}));
  StripState s;
  s.visible = true;
  d->show_strip(s);
  for (auto [k, action] : {std::pair{SDL_SCANCODE_F1, HostKey::help}, std::pair{SDL_SCANCODE_ESCAPE, HostKey::hide}}) {
    const Result press = key(k, true, 0);
    EXPECT_TRUE(press.codes.empty());
    ASSERT_EQ(press.host.size(), 1u);
    EXPECT_EQ(press.host[0].key, action);
    EXPECT_TRUE(key(k, false, 0).codes.empty());
  }
}

TEST_F(WindowDisplay, TheStripLiesOverThePictureOnlyWhileShown) {
  auto d = open(1);
  const std::vector<std::uint8_t> px = pattern();
  d->show_graphics(px);
  const std::vector<std::uint32_t> plain = expected_screen(px, 1);
  ASSERT_EQ(differences(window_pixels(*d), plain), 0u);
  StripState s;
  s.visible = true;
  s.paused = true;
  const Overlay o = render_strip(s);
  d->show_strip(s);
  const std::vector<std::uint32_t> shown = window_pixels(*d);
  ASSERT_EQ(shown.size(), plain.size());
  std::size_t changed_above = 0, changed_in_strip = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == plain[i]) continue;
    ((o.argb[i] >> 24) != 0 ? changed_in_strip : changed_above) += 1;
  }
  EXPECT_EQ(changed_above, 0u) << "where the overlay is clear the picture shows through";
  EXPECT_GT(changed_in_strip, 640u * 10);
  d->show_strip(StripState{});
  EXPECT_EQ(differences(window_pixels(*d), plain), 0u);
}

TEST_F(WindowDisplay, StartsInFullScreenWhenAsked) {
  std::unique_ptr<korvelin::Display> d = make_window_display(1, true, 1);
  std::string error;
  ASSERT_TRUE(d->open("hexa", &error)) << error;
  EXPECT_TRUE(full_screen(*d, true));
}

TEST_F(WindowDisplay, InFullScreenTheMousePointerHidesWhileStill) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full screen" : "a window");
    std::unique_ptr<korvelin::Display> d = make_window_display(1, full, 1);
    std::string error;
    ASSERT_TRUE(d->open("hexa", &error)) << error;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&e);
    DisplayEvents ev;
    d->wait_events(0, &ev);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "shown as it moves";
    // At rest for well over the 1.5 s it takes.
    for (int i = 0; i < 25; ++i) d->wait_events(100, &ev);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), full ? SDL_DISABLE : SDL_ENABLE);
    SDL_PushEvent(&e);
    d->wait_events(0, &ev);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "back as it moves again";
  }
}

TEST_F(WindowDisplay, TheCloseButtonIsReported) {
  auto d = open(1);
  for (bool quit : {true, false}) {
    SDL_Event e{};
    if (quit) {
      e.type = SDL_QUIT;
    } else {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    SDL_PushEvent(&e);
    DisplayEvents ev;
    d->wait_events(0, &ev);
    EXPECT_TRUE(ev.close) << (quit ? "quit" : "window close");
    EXPECT_TRUE(ev.codes.empty());
  }
}

TEST_F(WindowDisplay, NoDisplayGivesAOneLineReason) {
  struct Case {
    const char* driver;  // SDL_VIDEODRIVER, or null for SDL's own choice
    bool opens;
    const char* why;
  };
  // Left to itself SDL falls back on a driver that draws nowhere: that is no display either,
  // unless it is asked for by name.
  const Case cases[] = {
      {"x11", false, ""},
      {nullptr, false, "no window system to open a window on"},
      {"offscreen", true, ""},
  };
  test::ScopedEnvironment env;
  env.set("DISPLAY", ":999");
  for (const Case& c : cases) {
    if (c.driver) env.set("SDL_VIDEODRIVER", c.driver);
    else env.unset("SDL_VIDEODRIVER");
    std::unique_ptr<korvelin::Display> d = make_window_display(1, false, 1);
    std::string error;
    EXPECT_EQ(d->open("hexa", &error), c.opens) << (c.driver ? c.driver : "SDL's choice") << ": " << error;
    if (c.opens) continue;
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(WindowDisplay, ThereIsNoSuchMonitorGivesAOneLineReason) {
  std::unique_ptr<korvelin::Display> d = make_window_display(1, false, 2);
  std::string error;
  EXPECT_FALSE(d->open("hexa", &error));
  EXPECT_EQ(error, "there is no monitor 2 (the desktop has 1)");
}

TEST_F(WindowDisplay, NamedByTheProgramWithTheClassAndIconOfThePackage) {
  auto d = open(1);
  d->set_title("Корвелин — тетраэдр");
  const auto windows = test::korvelin_windows(server_->display(), false);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].title, "Корвелин — тетраэдр");
  EXPECT_EQ(windows[0].wm_class, "korvelin.korvelin");
  EXPECT_EQ(test::icon_size(server_->display(), windows[0].id), (std::pair{48, 48}));
}

// Sharp fit on the screens a classroom has: the window made as large as the screen shows
// the picture in the largest 4:3 rectangle, centred, black around; along a row and a column
// each source pixel is one block of the nearest colour, of at most two sizes a pixel apart,
// with at most a blend of two neighbours between blocks.
TEST(WindowFit, FillsTheLargestFourByThreeRectangleWithSharpPixels) {
  struct Case {
    int w, h;
    int x, pw, ph;  // the picture's place: x, width and height, at the top
  };
  const Case cases[] = {{1366, 768, 171, 1024, 768}, {1024, 768, 0, 1024, 768}, {1920, 1080, 240, 1440, 1080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    XServer server;
    bool skipped = false;
    const std::string problem = server.start(&skipped, c.w, c.h);
    if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
    ASSERT_EQ(problem, "");
    test::ScopedEnvironment env;
    env.set("DISPLAY", server.display());
    env.set("SDL_VIDEODRIVER", "x11");
    env.unset("WAYLAND_DISPLAY");
    std::unique_ptr<korvelin::Display> d = make_window_display(1, false, 1);
    std::string error;
    ASSERT_TRUE(d->open("hexa", &error)) << error;
    SDL_Window* w = the_window();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowPosition(w, 0, 0);
    SDL_SetWindowSize(w, c.w, c.h);
    DisplayEvents ev;
    for (int i = 0; i < 20; ++i) d->wait_events(10, &ev);  // the resize comes back as an event
    ASSERT_EQ(window_place(), "0,0," + std::to_string(c.w) + "," + std::to_string(c.h));
    // Stripes of colours 1-15 across, then down: neighbours always differ, none is black.
    for (bool across : {true, false}) {
      SCOPED_TRACE(across ? "across" : "down");
      std::vector<std::uint8_t> px(640 * 480);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[static_cast<std::size_t>(y * 640 + x)] = static_cast<std::uint8_t>(1 + (across ? x : y) % 15);
      d->show_graphics(px);
      const std::vector<std::uint32_t> screen = screen_pixels(server.display(), 0, 0, c.w, c.h);
      ASSERT_EQ(screen.size(), static_cast<std::size_t>(c.w * c.h));
      auto at = [&](int x, int y) { return screen[static_cast<std::size_t>(y * c.w + x)]; };
      // Black around the picture, none inside.
      int outside = 0, black_inside = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const bool inside = x >= c.x && x < c.x + c.pw && y < c.ph;
          if (inside) black_inside += at(x, y) == 0;
          else outside += at(x, y) != 0;
        }
      EXPECT_EQ(outside, 0);
      EXPECT_EQ(black_inside, 0);
      EXPECT_EQ(c.pw * 3, c.ph * 4);
      // Along the middle line of the stripes' direction, block by block.
      const int n = across ? c.pw : c.ph;
      std::vector<int> blocks;
      int source = 0;
      for (int i = 0; i < n; ++i) {
        const std::uint32_t p = across ? at(c.x + i, c.ph / 2) : at(c.x + c.pw / 2, i);
        const std::uint32_t here = kVgaPalette[static_cast<std::size_t>(1 + source % 15)];
        const std::uint32_t next = kVgaPalette[static_cast<std::size_t>(1 + (source + 1) % 15)];
        auto distance = [p](std::uint32_t q) {
          int sum = 0;
          for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
          return sum;
        };
        bool between = true;
        for (int shift : {0, 8, 16}) {
          const int v = static_cast<int>((p >> shift) & 0xFF), a = static_cast<int>((here >> shift) & 0xFF),
                    b = static_cast<int>((next >> shift) & 0xFF);
          between = between && v >= std::min(a, b) && v <= std::max(a, b);
        }
        ASSERT_TRUE(between) << "pixel " << i << " is no blend of source pixels " << source << " and " << source + 1;
        if (blocks.empty()) blocks.push_back(0);
        if (distance(next) < distance(here)) {
          ++source;
          blocks.push_back(0);
        }
        ++blocks.back();
      }
      ASSERT_EQ(blocks.size(), across ? 640u : 480u) << "every source pixel has its block";
      const auto [lo, hi] = std::minmax_element(blocks.begin(), blocks.end());
      EXPECT_EQ(*lo, n / (across ? 640 : 480));
      EXPECT_LE(*hi, *lo + 1);
    }
    d.reset();
  }
}

}  // namespace
}  // namespace korvelin
