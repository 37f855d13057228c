// The window display: SDL2 shows the 640x480 picture at an integer scale with crisp pixels
// and turns the user's keys into PC scan codes (set 1). The only file that includes SDL.
//
// Depends on: SDL2, display.h, pc_keys.h (the keys' scan codes), graphics/palette.h,
// text_raster.h (the text screen's picture), dos/textscreen.h.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/dos/textscreen.h"
#include "platform/graphics/palette.h"
#include "platform/host/display.h"
#include "platform/host/pc_keys.h"
#include "platform/host/text_raster.h"

namespace korvelin {

namespace {

constexpr int kWidth = 640, kHeight = 480;
// The text screen's 640x400 picture, centred.
constexpr int kTextTop = (kHeight - kTextHeight) / 2;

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

std::uint32_t argb(std::uint8_t color) { return 0xFF000000u | kVgaPalette[color & 0x0F]; }

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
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
  SdlDisplay(int scale, bool fullscreen, std::string geometry)
      : scale_(scale), fullscreen_(fullscreen), geometry_(std::move(geometry)) {}

  ~SdlDisplay() override {
    [[maybe_unused]] const NotOurLeaks sdl_keeps_memory;
    overlay_.reset();
    texture_.reset();
    renderer_.reset();
    window_.reset();
    video_.stop();
  }

  bool open(const std::string& title, std::string* error) override {
    [[maybe_unused]] const NotOurLeaks sdl_keeps_memory;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the platform ends a run on SIGINT itself
    leave_out_unreachable_wayland();
    if (!video_.start()) return fail(error);
    if (!visible_driver()) {
      if (error) *error = "no window system to open a window on: " + what_display_names();
      return false;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = 0, h = 0;
    if (WindowGeometry g; parse_window_geometry(geometry_, &g)) {
      x = g.x;
      y = g.y;
      w = g.w;
      h = g.h;
    } else {
      const int s = scale_ > 0 ? scale_ : fitting_scale();
      w = kWidth * s;
      h = kHeight * s;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(title.c_str(), x, y, w, h, flags));
    if (!window_) return fail(error);
    SDL_SetWindowMinimumSize(window_.get(), kWidth, kHeight);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) return fail(error);
    // Letterboxed at a whole multiple of 640x480: the 4:3 shape and crisp pixels in any size.
    SDL_RenderSetLogicalSize(renderer_.get(), kWidth, kHeight);
    SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
    if (!texture_) return fail(error);
    overlay_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight));
    if (!overlay_) return fail(error);
    SDL_SetTextureBlendMode(overlay_.get(), SDL_BLENDMODE_BLEND);
    present_frame();
    return true;
  }

  void show_graphics(std::span<const std::uint8_t> pixels) override {
    if (pixels.size() != frame_.size()) return;
    std::transform(pixels.begin(), pixels.end(), frame_.begin(), argb);
    present_frame();
  }

  void show_text(const TextScreen& text) override {
    std::array<std::uint8_t, kTextWidth * kTextHeight> cells;
    render_text_screen(text, cells);
    std::fill(frame_.begin(), frame_.end(), argb(0));
    std::transform(cells.begin(), cells.end(), frame_.begin() + kTextTop * kWidth, argb);
    present_frame();
  }

  void wait_events(int timeout_ms, DisplayEvents* out) override {
    SDL_Event e;
    bool got = timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
      handle(e, out);
      got = SDL_PollEvent(&e) != 0;
    }
  }

  void show_overlay(const Overlay& overlay) override {
    overlay_shown_ = overlay.argb.size() == frame_.size();
    if (overlay_shown_) SDL_UpdateTexture(overlay_.get(), nullptr, overlay.argb.data(), kWidth * 4);
    present_frame();
  }

  void hide() override { SDL_HideWindow(window_.get()); }

  void show() override {
    SDL_ShowWindow(window_.get());
    present_frame();
  }

  std::string geometry() const override {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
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

  // The largest whole scale at which the window fits the desktop's usable area, at least 1.
  static int fitting_scale() {
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) != 0) return 1;
    return std::max(1, std::min(area.w / kWidth, area.h / kHeight));
  }

  void present_frame() {
    SDL_UpdateTexture(texture_.get(), nullptr, frame_.data(), kWidth * 4);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    if (overlay_shown_) SDL_RenderCopy(renderer_.get(), overlay_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
  }

  void toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    present_frame();
  }

  void handle(const SDL_Event& e, DisplayEvents* out) {
    switch (e.type) {
      case SDL_QUIT:
        out->close = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) out->close = true;
        // The picture is shown again only when it changes; a window uncovered or resized
        // needs it now.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          present_frame();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        translate(e.key, out);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The renderer's logical size has already turned the window position into a pixel
        // of the 640x480 picture, at any scale and in full screen; the black border is none.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.x >= 0 && e.button.x < kWidth &&
            e.button.y >= 0 && e.button.y < kHeight)
          out->clicks.push_back({e.button.x, e.button.y});
        break;
      default:
        break;
    }
  }

  // The host's keys: taken at the press, their release and repeats never reach the PC.
  std::optional<HostAction> host_key(const SDL_Keysym& key) const {
    const bool alt = (key.mod & KMOD_ALT) != 0, ctrl = (key.mod & KMOD_CTRL) != 0;
    switch (key.scancode) {
      case SDL_SCANCODE_PAUSE: return alt ? std::optional(HostAction{HostKey::pause, 0}) : std::nullopt;
      case SDL_SCANCODE_P: return alt && !ctrl ? std::optional(HostAction{HostKey::pause, 0}) : std::nullopt;
      case SDL_SCANCODE_F11: return ctrl ? std::optional(HostAction{HostKey::slower, 0}) : std::nullopt;
      case SDL_SCANCODE_F12: return ctrl ? std::optional(HostAction{HostKey::faster, 0}) : std::nullopt;
      case SDL_SCANCODE_RIGHT: return alt ? std::optional(HostAction{HostKey::next, 0}) : std::nullopt;
      case SDL_SCANCODE_LEFT: return alt ? std::optional(HostAction{HostKey::previous, 0}) : std::nullopt;
      case SDL_SCANCODE_HOME: return alt ? std::optional(HostAction{HostKey::task_start, 0}) : std::nullopt;
      case SDL_SCANCODE_1: return alt && !ctrl ? std::optional(HostAction{HostKey::task, 1}) : std::nullopt;
      case SDL_SCANCODE_2: return alt && !ctrl ? std::optional(HostAction{HostKey::task, 2}) : std::nullopt;
      case SDL_SCANCODE_3: return alt && !ctrl ? std::optional(HostAction{HostKey::task, 3}) : std::nullopt;
      case SDL_SCANCODE_F5:
        if (!ctrl) return std::nullopt;
        return HostAction{alt ? HostKey::record : HostKey::screenshot, 0};
      // F1 and Esc are the programs' keys too: the host takes them only while its strip shows.
      case SDL_SCANCODE_F1: return overlay_shown_ ? std::optional(HostAction{HostKey::help, 0}) : std::nullopt;
      case SDL_SCANCODE_ESCAPE: return overlay_shown_ ? std::optional(HostAction{HostKey::hide, 0}) : std::nullopt;
      default: return std::nullopt;
    }
  }

  void translate(const SDL_KeyboardEvent& k, DisplayEvents* out) {
    const bool down = k.type == SDL_KEYDOWN;
    const SDL_Scancode sc = k.keysym.scancode;
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return;
    bool& taken = host_taken_[static_cast<std::size_t>(sc)];
    if (down && !taken) {
      if (std::optional<HostAction> a = host_key(k.keysym)) {
        taken = true;
        out->host.push_back(*a);
        return;
      }
    }
    if (taken) {
      if (!down) taken = false;
      return;
    }
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (k.keysym.mod & KMOD_ALT)) {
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
  std::string geometry_;
  VideoSubsystem video_;  // first in, last out: SDL stays up until the window has gone
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  std::unique_ptr<SDL_Texture, TextureDeleter> overlay_;  // the host's strip, blended on top
  bool overlay_shown_ = false;
  std::array<bool, SDL_NUM_SCANCODES> host_taken_{};  // pressed keys the host took
  std::array<std::uint32_t, kWidth * kHeight> frame_{};  // the picture shown, ARGB
};

}  // namespace

std::unique_ptr<Display> make_window_display(int scale, bool fullscreen, const std::string& geometry) {
  return std::make_unique<SdlDisplay>(scale, fullscreen, geometry);
}

}  // namespace korvelin
