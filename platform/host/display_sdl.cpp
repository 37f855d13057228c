// The window display: SDL2 shows the 640x480 picture filling the largest 4:3 rectangle of
// the window (or the screen, in full screen) with sharp pixels at any size, redraws only what
// changed, and turns the user's keys into PC scan codes (set 1). With window_place.cpp, the
// only file that includes SDL.
//
// Depends on: SDL2, display.h, pc_keys.h (the keys' scan codes, the host's bindings),
// window_picture.h (what changed, the strip over it), sharp_scale.h, screen_picture.h (the text screen as a frame),
// window_place.h (where the X server has the window), graphics/palette.h, icon_pixels.inc
// (the package's icon, made by tools/icongen).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/graphics/palette.h"
#include "platform/host/display.h"
#include "platform/host/pc_keys.h"
#include "platform/host/screen_picture.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/window_picture.h"
#include "platform/host/window_place.h"

namespace korvelin {

namespace {

constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;
constexpr Uint32 kPointerRestMs = 1500;  // a still pointer hides after this in full screen
constexpr Uint32 kFullScreenGraceMs = 500;  // a window manager honours full screen within this

constexpr std::uint32_t kIcon[] = {
#include "platform/host/icon_pixels.inc"
};
constexpr int kIconSize = 48;
static_assert(std::size(kIcon) == kIconSize * kIconSize);

constexpr std::uint8_t kE0 = 0xE0;
constexpr std::uint8_t kRelease = 0x80;

struct ScanCode {
  std::uint8_t make = 0;  // 0: the PC keyboard has no such key
  bool e0 = false;        // an extended key: E0 before its make and its release code
};

// SDL's scancodes are the keys' USB HID usages, as the shared table counts them.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_ESCAPE == 0x29 && SDL_SCANCODE_KP_ENTER == 0x58 &&
              SDL_SCANCODE_RGUI == 0xE7);

constexpr std::array<ScanCode, SDL_NUM_SCANCODES> make_key_table() {
  std::array<ScanCode, SDL_NUM_SCANCODES> table{};
  for (const PcKey& k : kPcKeys) table[static_cast<std::size_t>(k.usage)] = {k.make, k.e0};
  return table;
}

constexpr std::array<ScanCode, SDL_NUM_SCANCODES> kKeyTable = make_key_table();

std::array<std::uint32_t, 16> argb_colours() {
  std::array<std::uint32_t, 16> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0xFF000000u | kVgaPalette[i];
  return c;
}

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// SDL's start and end (D-Bus, the X libraries it loads and unloads) keep memory for the
// process's life on purpose; in the sanitizer build the leak check leaves what they take
// alone, so that a run in a window ends with its own status, not the leak check's.
#if defined(__SANITIZE_ADDRESS__)
struct NotOurLeaks {
  NotOurLeaks() { __lsan_disable(); }
  ~NotOurLeaks() { __lsan_enable(); }
  NotOurLeaks(const NotOurLeaks&) = delete;
  NotOurLeaks& operator=(const NotOurLeaks&) = delete;
};
#else
struct NotOurLeaks {};
#endif

// SDL's X11 driver converts a window's name through the C library's character type; in the
// "C" locale it garbles the plain name and leaves the UTF-8 one (which window managers
// show) as it was. The programs' own output does not depend on the locale, which is put
// back at once.
class Utf8Names {
 public:
  Utf8Names() : saved_(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
  ~Utf8Names() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  Utf8Names(const Utf8Names&) = delete;
  Utf8Names& operator=(const Utf8Names&) = delete;

 private:
  std::string saved_;
};

// SDL's video subsystem, held while the display is open.
class VideoSubsystem {
 public:
  VideoSubsystem() = default;
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  ~VideoSubsystem() { stop(); }
  void stop() {
    if (on_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    on_ = false;
  }
  bool start() {
    on_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return on_;
  }

 private:
  bool on_ = false;
};

class SdlDisplay final : public Display {
 public:
  SdlDisplay(int scale, bool fullscreen, int monitor) : scale_(scale), fullscreen_(fullscreen), monitor_(monitor) {}

  ~SdlDisplay() override {
    [[maybe_unused]] const NotOurLeaks sdl_keeps_memory;
    scaled_surface_.reset();
    window_.reset();
    video_.stop();
  }

  bool open(const std::string& title, std::string* error) override {
    [[maybe_unused]] const NotOurLeaks sdl_keeps_memory;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the platform ends a run on SIGINT itself
    leave_out_unreachable_wayland();
    // The window's class, by which docks and the desktop entry know the package.
    SDL_SetHint(SDL_HINT_APP_NAME, "korvelin");
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "korvelin", 0);
    // The picture is drawn here, changed rectangles only: straight into the window's own
    // framebuffer, with no texture and no full frame in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!video_.start()) return fail(error);
    if (!visible_driver()) {
      if (error) *error = "no window system to open a window on: " + what_display_names();
      return false;
    }
    const int monitors = SDL_GetNumVideoDisplays();
    if (monitor_ > monitors) {
      if (error) *error = "there is no monitor " + std::to_string(monitor_) + " (the desktop has " + std::to_string(monitors) + ")";
      return false;
    }
    const int display = monitor_ - 1;
    const int s = scale_ > 0 ? scale_ : fitting_scale(display);
    const int at = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    {
      const Utf8Names utf8;
      window_.reset(SDL_CreateWindow(title.c_str(), at, at, kWidth * s, kHeight * s, flags));
    }
    if (!window_) return fail(error);
    SDL_SetWindowMinimumSize(window_.get(), kWidth, kHeight);
    set_icon();
    if (fullscreen_) watch_full_screen_request(x11_window_place(window_.get()));
    if (!layout()) return fail(error);
    return true;
  }

  void set_title(const std::string& title) override {
    const Utf8Names utf8;
    SDL_SetWindowTitle(window_.get(), title.c_str());
  }

  void show_graphics(std::span<const std::uint8_t> pixels) override {
    if (const PixelRect changed = picture_.take(pixels); !changed.empty()) draw(changed);
  }

  void show_text(const TextScreen& text) override {
    std::array<std::uint8_t, kWidth * kHeight> frame{};
    text_frame(text, frame);
    show_graphics(frame);
  }

  void wait_events(int timeout_ms, DisplayEvents* out) override {
    SDL_Event e;
    bool got = timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
      handle(e, out);
      got = SDL_PollEvent(&e) != 0;
    }
    if (full_screen_asked_at_ != 0) check_full_screen_request();
    if (pointer_shown_ && full_screen() && SDL_GetTicks() - pointer_moved_ >= kPointerRestMs) show_pointer(false);
  }

  void show_strip(const StripState& s) override {
    picture_.set_overlay(s.visible ? render_strip(s).argb : std::vector<std::uint32_t>{});
    draw({0, 0, kWidth, kHeight});
  }

 private:
  static bool fail(std::string* error) {
    if (error) *error = SDL_GetError();
    return false;
  }

  // SDL falls back on drivers that draw nowhere when there is no window system; those count
  // as no display, unless the user asked for one by name.
  static bool visible_driver() {
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
  }

  // Without an absolute XDG_RUNTIME_DIR no Wayland compositor can be reached (unless
  // WAYLAND_DISPLAY is a path), and Wayland's library complains on standard error when SDL
  // tries: SDL is not to try it then. SDL_VIDEODRIVER set by the user still decides.
  static void leave_out_unreachable_wayland() {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((runtime && *runtime == '/') || (wayland && *wayland == '/')) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const std::string driver = SDL_GetVideoDriver(i);
      if (driver == "wayland") continue;
      if (!others.empty()) others += ',';
      others += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
  }

  // What the environment names as the display, for a failure's reason.
  static std::string what_display_names() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* v = SDL_getenv(variable);
      if (!v || !*v) continue;
      named += named.empty() ? "" : " and ";
      named.append(variable).append("=").append(v);
    }
    return named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : named + " cannot be reached";
  }

  // The largest whole scale at which the window fits the monitor's usable area, at least 1.
  static int fitting_scale(int display) {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return 1;
    return std::max(1, std::min(area.w / kWidth, area.h / kHeight));
  }

  void set_icon() {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> icon(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(kIcon), kIconSize, kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
  }

  bool full_screen() const {
    return own_full_screen_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  // The monitor the window is on, as a rectangle of the screen.
  std::optional<ScreenRect> monitor() const {
    SDL_Rect b;
    const int index = SDL_GetWindowDisplayIndex(window_.get());
    if (index < 0 || SDL_GetDisplayBounds(index, &b) != 0) return std::nullopt;
    return ScreenRect{b.x, b.y, b.w, b.h};
  }

  // On X a full-screen request is the window manager's to honour; without one the window
  // keeps its size while SDL believes it fills the monitor. Looked at for a moment after the
  // request (on other window systems SDL's full screen is left as it is).
  void watch_full_screen_request(std::optional<ScreenRect> windowed) {
    windowed_ = windowed;
    full_screen_asked_at_ = windowed_ ? std::max<Uint32>(SDL_GetTicks(), 1) : 0;
    if (full_screen_asked_at_ != 0) check_full_screen_request();
  }

  void check_full_screen_request() {
    const std::optional<ScreenRect> place = x11_window_place(window_.get()), screen = monitor();
    if (!place || !screen || *place == *screen) {
      full_screen_asked_at_ = 0;  // honoured (or nothing to compare)
      return;
    }
    // With no window manager at all, nobody is going to: at once.
    if (x11_window_manager(window_.get()) && SDL_GetTicks() - full_screen_asked_at_ < kFullScreenGraceMs) return;
    // Nobody honoured it: the window takes the monitor's place and size itself.
    full_screen_asked_at_ = 0;
    SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), screen->x, screen->y);
    SDL_SetWindowSize(window_.get(), screen->w, screen->h);
    SDL_RaiseWindow(window_.get());
    own_full_screen_ = true;
    layout();
  }

  // Back to the window as it was before full screen.
  void leave_own_full_screen() {
    own_full_screen_ = false;
    SDL_SetWindowBordered(window_.get(), SDL_TRUE);
    if (windowed_) {
      SDL_SetWindowSize(window_.get(), windowed_->w, windowed_->h);
      SDL_SetWindowPosition(window_.get(), windowed_->x, windowed_->y);
    }
  }

  void show_pointer(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown_ = shown;
  }

  // The window's size changed, or its content was lost: the picture's place and scale
  // anew, black around it, the whole picture drawn.
  bool layout() {
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    if (!window) return false;
    place_ = fit_four_by_three(window->w, window->h);
    scaler_.resize(kWidth, kHeight, place_.w, place_.h);
    scaled_surface_.reset();
    scaled_.clear();
    if (!takes_argb(window)) {
      scaled_.assign(static_cast<std::size_t>(place_.w) * static_cast<std::size_t>(place_.h), 0);
      scaled_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(scaled_.data(), place_.w, place_.h, 32, place_.w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888));
      if (!scaled_surface_) return false;
      // Every pixel is opaque: copied and converted, not blended.
      SDL_SetSurfaceBlendMode(scaled_surface_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    draw({0, 0, kWidth, kHeight}, false);
    SDL_UpdateWindowSurface(window_.get());
    return true;
  }

  // Whether the window's own pixels are ARGB (their alpha kept or not), so that the picture
  // can be scaled straight into them.
  static bool takes_argb(const SDL_Surface* window) {
    const Uint32 f = window->format->format;
    return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(window);
  }

  // Scales the changed rectangle of the picture into the window and shows that part:
  // straight into the window's pixels where they are ARGB, otherwise into scaled_, which SDL
  // converts into the window's pixels.
  void draw(PixelRect changed, bool update = true) {
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    if (!window) return;
    const bool straight = takes_argb(window);
    if (!straight && !scaled_surface_) return;
    const int pitch = straight ? window->pitch / 4 : place_.w;
    std::uint32_t* picture = straight ? static_cast<std::uint32_t*>(window->pixels) + place_.y * pitch + place_.x : scaled_.data();
    const PixelRect out = scaler_.scale(picture_.composed(changed), changed, picture, pitch);
    if (out.empty()) return;
    SDL_Rect to{place_.x + out.x, place_.y + out.y, out.w, out.h};
    if (!straight) {
      SDL_Rect from{out.x, out.y, out.w, out.h};
      SDL_BlitSurface(scaled_surface_.get(), &from, window, &to);
    }
    if (update) SDL_UpdateWindowSurfaceRects(window_.get(), &to, 1);
  }

  void toggle_fullscreen() {
    const bool full = full_screen();
    full_screen_asked_at_ = 0;
    if (own_full_screen_) {
      leave_own_full_screen();
    } else if (full) {
      SDL_SetWindowFullscreen(window_.get(), 0);
    } else {
      const std::optional<ScreenRect> windowed = x11_window_place(window_.get());
      SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
      watch_full_screen_request(windowed);
    }
    if (full) show_pointer(true);
    layout();
  }

  // Without a window manager nothing keeps another program from making the window smaller
  // than the picture: it grows back.
  void keep_minimum_size(int w, int h) {
    if (full_screen() || (w >= kWidth && h >= kHeight)) return;
    SDL_SetWindowSize(window_.get(), std::max(w, kWidth), std::max(h, kHeight));
  }

  void handle(const SDL_Event& e, DisplayEvents* out) {
    switch (e.type) {
      case SDL_QUIT:
        out->close = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) out->close = true;
        // The picture is drawn again only where it changes; a window resized or uncovered
        // needs it whole now.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) keep_minimum_size(e.window.data1, e.window.data2);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) layout();
        break;
      case SDL_MOUSEMOTION:
        pointer_moved_ = SDL_GetTicks();
        if (!pointer_shown_) show_pointer(true);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        translate(e.key, out);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A pixel of the 640x480 picture where it is shown, at any size; the black border
        // around it is none.
        if (e.button.button == SDL_BUTTON_LEFT && place_.w > 0 && e.button.x >= place_.x &&
            e.button.x < place_.x + place_.w && e.button.y >= place_.y && e.button.y < place_.y + place_.h)
          out->clicks.push_back({(e.button.x - place_.x) * kWidth / place_.w, (e.button.y - place_.y) * kHeight / place_.h});
        break;
      default:
        break;
    }
  }

  // The host's key a press takes, from the key table.
  const KeyBinding* binding(const SDL_Keysym& key) const {
    const PcKey* k = pc_key_of_usage(key.scancode);
    if (k == nullptr) return nullptr;
    const unsigned mods = ((key.mod & KMOD_CTRL) ? kCtrl : 0u) | ((key.mod & KMOD_SHIFT) ? kShift : 0u) |
                          ((key.mod & KMOD_ALT) ? kAlt : 0u);
    return host_binding(k->web_code, mods, picture_.has_overlay(), kWindow);
  }

  void translate(const SDL_KeyboardEvent& k, DisplayEvents* out) {
    const bool down = k.type == SDL_KEYDOWN;
    const SDL_Scancode sc = k.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    bool& taken = host_taken_[static_cast<std::size_t>(sc)];
    const KeyBinding* bound = taken ? nullptr : binding(k.keysym);
    // A host key is taken at the press: its release and repeats never reach the PC.
    if (down && bound && bound->does == KeyDoes::host) {
      taken = true;
      out->host.push_back(bound->action);
      return;
    }
    if (taken) {
      if (!down) taken = false;
      return;
    }
    if (bound && bound->does == KeyDoes::full_screen) {
      if (down && !k.repeat) toggle_fullscreen();
      return;  // Alt+Enter is the window's, not the program's
    }
    if (sc == SDL_SCANCODE_PAUSE) {
      // The PC keyboard sends Pause (and Ctrl+Break) at the press only, and does not repeat it.
      if (!down || k.repeat) return;
      if (k.keysym.mod & KMOD_CTRL) out->codes.insert(out->codes.end(), std::begin(kCtrlBreakCodes), std::end(kCtrlBreakCodes));
      else out->codes.insert(out->codes.end(), std::begin(kPauseCodes), std::end(kPauseCodes));
      return;
    }
    const ScanCode code = kKeyTable[static_cast<std::size_t>(sc)];
    if (code.make == 0) return;
    if (code.e0) out->codes.push_back(kE0);
    out->codes.push_back(down ? code.make : static_cast<std::uint8_t>(code.make | kRelease));
  }

  int scale_;
  bool fullscreen_;
  int monitor_;
  VideoSubsystem video_;  // first in, last out: SDL stays up until the window has gone
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::array<bool, SDL_NUM_SCANCODES> host_taken_{};  // pressed keys the host took
  WindowPicture picture_{argb_colours()};  // the picture shown, and the strip over it
  PixelRect place_;        // where the picture is in the window
  SharpScaler scaler_;
  // The picture at its size in the window, for a window whose pixels are not ARGB.
  std::vector<std::uint32_t> scaled_;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> scaled_surface_;
  bool pointer_shown_ = true;
  Uint32 pointer_moved_ = 0;
  std::optional<ScreenRect> windowed_;  // the window's place before full screen (X only)
  Uint32 full_screen_asked_at_ = 0;     // a full-screen request being watched since then; 0 none
  bool own_full_screen_ = false;        // the window itself covers the monitor (no one honoured the request)
};

}  // namespace

std::unique_ptr<Display> make_window_display(int scale, bool fullscreen, int monitor) {
  return std::make_unique<SdlDisplay>(scale, fullscreen, monitor);
}

}  // namespace korvelin
