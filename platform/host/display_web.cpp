// The page's display: the 640x480 picture scaled as the window scales it (sharp_scale.h), in
// the device pixels of the page's area, with the host's strip over it, painted into the
// page's canvas where it changed; the page's keys as PC scan codes (set 1), its clicks and
// taps as screen pixels and its host controls (keys and bar buttons) as host actions. The
// page script (web/) holds the canvas and the events and turns keys into scan codes by the
// table it reads from here; this side draws and waits for events or time.
//
// Depends on: emscripten (ASYNCIFY for the waits), display.h, pc_keys.h (the keys and the
// page's bindings), window_picture.h, sharp_scale.h, strip.h, controls.h (host actions by
// their key script names), screen_picture.h, graphics/palette.h.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "platform/dos/textscreen.h"
#include "platform/graphics/palette.h"
#include "platform/host/controls.h"
#include "platform/host/display.h"
#include "platform/host/pc_keys.h"
#include "platform/host/screen_picture.h"
#include "platform/host/sharp_scale.h"
#include "platform/host/strip.h"
#include "platform/host/window_picture.h"

// The page's side, reached through the module's `page` object that web/page.js hands in.
// Each display gets a number: the canvas knows whose picture it shows.
EM_JS(int, korvelin_page_open, (const char* title), { return Module.page.open(UTF8ToString(title)); });
EM_JS(void, korvelin_page_set_title, (const char* title), { Module.page.setTitle(UTF8ToString(title)); });
// The page's area for the picture in device pixels into size[0..1]; 1 when the canvas shows
// another display's picture (a launcher's child drew there meanwhile, or its launcher).
EM_JS(int, korvelin_page_area, (int display, int* size), {
  const a = Module.page.area(display);
  HEAP32[size >> 2] = a.width;
  HEAP32[(size >> 2) + 1] = a.height;
  return a.foreign ? 1 : 0;
});
// The canvas at the area's size; the scaled picture (width x height canvas words at left,
// top of it) shown in the rectangle x, y, w, h of the picture; the palette indexes' rows
// first .. first + rows - 1 for frame().
EM_JS(void, korvelin_page_paint,
      (int display, const std::uint32_t* words, int area_width, int area_height, int width, int height, int left,
       int top, int x, int y, int w, int h, const std::uint8_t* indexes, int first, int rows),
      {
        Module.page.paint(display, new Uint8ClampedArray(HEAPU8.buffer, words, width * height * 4), area_width,
                          area_height, width, height, left, top, x, y, w, h,
                          HEAPU8.subarray(indexes + first * 640, indexes + (first + rows) * 640), first * 640);
      });
EM_JS(int, korvelin_page_take_keys, (std::uint8_t* out, int room), {
  return Module.page.takeKeys(HEAPU8.subarray(out, out + room));
});
// Clicks as x, y pairs; returns how many pairs.
EM_JS(int, korvelin_page_take_clicks, (int* out, int room), {
  return Module.page.takeClicks(HEAP32.subarray(out >> 2, (out >> 2) + 2 * room));
});
// The next host control's key script name (ASCII) into out; its length, 0 when none waits.
EM_JS(int, korvelin_page_take_host, (char* out, int room), {
  return Module.page.takeHost(HEAPU8.subarray(out, out + room));
});
EM_JS(void, korvelin_page_strip, (int visible, int help, int paused, int speed, int page, int task), {
  Module.page.strip({visible : !!visible, help : !!help, paused : !!paused, speed, page, task});
});
// Resolves after timeout_ms, or at once when an event is waiting; 0 only lets the page run.
EM_ASYNC_JS(void, korvelin_page_wait, (int timeout_ms), { await Module.page.wait(timeout_ms); });
EM_JS(double, korvelin_page_now_ms, (), { return performance.now(); });
// The pupil's three points, for the page's address.
EM_JS(void, korvelin_page_points_chosen, (const char* program, int exercise, const char* points), {
  Module.page.pointsChosen(UTF8ToString(program), exercise ? 'exercise' : 'lesson', UTF8ToString(points));
});

namespace korvelin {

namespace {

constexpr int kWidth = WindowPicture::kWidth, kHeight = WindowPicture::kHeight;
constexpr PixelRect kWhole{0, 0, kWidth, kHeight};
// A program that computes without waiting still lets the page paint and take keys this often.
constexpr double kYieldMs = 16;
// A shown picture needs no waking: the page's wait ends by itself when an event comes.
constexpr long kLongestSleepMs = 1000;
// A program polling for a key (the launcher's title) wakes once a frame, not every 5 ms.
constexpr long kIdlePollMs = 16;

// The canvas's words are bytes R, G, B, A in memory: 0xAABBGGRR.
std::uint32_t canvas_word(std::uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb & 0xFF) << 16) | ((argb >> 16) & 0xFF);
}

std::array<std::uint32_t, 16> canvas_colours() {
  std::array<std::uint32_t, 16> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = canvas_word(0xFF000000u | kVgaPalette[i]);
  return c;
}

class WebDisplay final : public Display {
 public:
  WebDisplay() : picture_(canvas_colours()) {}

  bool open(const std::string& title, std::string*) override {
    id_ = korvelin_page_open(title.c_str());
    last_yield_ms_ = korvelin_page_now_ms();
    return true;
  }

  void show_graphics(std::span<const std::uint8_t> pixels) override {
    fit();
    const PixelRect changed = picture_.take(pixels);
    if (whole_) draw(kWhole);
    else if (!changed.empty()) draw(changed);
  }

  void show_text(const TextScreen& text) override {
    std::array<std::uint8_t, kWidth * kHeight> frame{};
    text_frame(text, frame);
    show_graphics(frame);
  }

  void wait_events(int timeout_ms, DisplayEvents* out) override {
    const double now = korvelin_page_now_ms();
    if (timeout_ms > 0 || now - last_yield_ms_ >= kYieldMs) {
      korvelin_page_wait(timeout_ms);
      last_yield_ms_ = korvelin_page_now_ms();
    }
    // Resized, or the canvas drawn by another program meanwhile: this picture again, whole.
    fit();
    if (whole_) draw(kWhole);
    std::array<std::uint8_t, 64> codes;
    for (int n; (n = korvelin_page_take_keys(codes.data(), static_cast<int>(codes.size()))) > 0;)
      out->codes.insert(out->codes.end(), codes.begin(), codes.begin() + n);
    std::array<int, 32> clicks;
    for (int n; (n = korvelin_page_take_clicks(clicks.data(), static_cast<int>(clicks.size() / 2))) > 0;) {
      for (int i = 0; i < n; ++i) out->clicks.push_back({clicks[2 * i], clicks[2 * i + 1]});
    }
    std::array<char, 32> name;
    for (int n; (n = korvelin_page_take_host(name.data(), static_cast<int>(name.size()))) > 0;) {
      std::string why;
      if (std::optional<HostAction> a = parse_host_event("host:" + std::string(name.data(), n), &why))
        out->host.push_back(*a);
    }
  }

  long longest_sleep_ms() const override { return kLongestSleepMs; }
  long idle_poll_ms() const override { return kIdlePollMs; }

  void show_strip(const StripState& s) override {
    korvelin_page_strip(s.visible, s.help, s.paused, s.speed, s.page, s.task);
    // The strip shown, changed or taken away changes the picture; a page's count alone does not.
    if (!s.visible && !picture_.has_overlay()) return;
    std::vector<std::uint32_t> overlay;
    if (s.visible) {
      overlay = render_strip(s).argb;
      std::transform(overlay.begin(), overlay.end(), overlay.begin(), canvas_word);
    }
    picture_.set_overlay(std::move(overlay));
    fit();
    draw(kWhole);
  }

  void set_title(const std::string& title) override { korvelin_page_set_title(title.c_str()); }

  void points_chosen(std::string_view program, bool exercise, std::string_view points) override {
    korvelin_page_points_chosen(std::string(program).c_str(), exercise ? 1 : 0, std::string(points).c_str());
  }

 private:
  // The picture's place in the page's area now; whole_ when it must be drawn whole.
  void fit() {
    std::array<int, 2> area{};
    if (korvelin_page_area(id_, area.data())) whole_ = true;
    if (area == area_) return;
    area_ = area;
    place_ = fit_four_by_three(area[0], area[1]);
    scaler_.resize(kWidth, kHeight, place_.w, place_.h);
    scaled_.assign(static_cast<std::size_t>(place_.w) * static_cast<std::size_t>(place_.h), 0);
    whole_ = true;
  }

  void draw(PixelRect changed) {
    whole_ = false;
    if (place_.empty()) return;
    const PixelRect out = scaler_.scale(picture_.composed(changed), changed, scaled_.data(), place_.w);
    korvelin_page_paint(id_, scaled_.data(), area_[0], area_[1], place_.w, place_.h, place_.x, place_.y, out.x, out.y,
                        out.w, out.h, picture_.indexes().data(), changed.y, changed.h);
  }

  int id_ = 0;
  WindowPicture picture_;
  std::array<int, 2> area_{};  // the page's area in device pixels
  PixelRect place_;            // the picture's place in it
  SharpScaler scaler_;
  std::vector<std::uint32_t> scaled_;  // the picture at its size on the screen
  bool whole_ = true;
  double last_yield_ms_ = 0;
};

// The shared key table for the page, one entry a line, numbers in decimal:
//   key CODE MAKE E0                   a PC key by its web code
//   pause B..., break B...             the Pause key's codes, and Ctrl+Pause's
//   bind CODE NEED REFUSE STRIP DOES ACTION  a binding of the page's, in the table's order;
//                                      DOES host, full-screen or reload; ACTION the host
//                                      event's name, - for none
std::string key_table_text() {
  std::string text;
  for (const PcKey& k : kPcKeys) {
    if (k.web_code.empty() || k.make == 0) continue;
    text.append("key ").append(k.web_code).append(" ").append(std::to_string(k.make)).append(k.e0 ? " 1\n" : " 0\n");
  }
  auto codes = [&text](std::string_view name, std::span<const std::uint8_t> c) {
    text.append(name);
    for (std::uint8_t b : c) text.append(" ").append(std::to_string(b));
    text.append("\n");
  };
  codes("pause", kPauseCodes);
  codes("break", kCtrlBreakCodes);
  for (const KeyBinding& b : kKeyBindings) {
    if (!(b.where & kPage)) continue;
    const std::string_view does = b.does == KeyDoes::host ? "host" : b.does == KeyDoes::full_screen ? "full-screen" : "reload";
    const std::string_view action = b.does == KeyDoes::host ? host_event_name(b.action) : "-";
    text.append("bind ").append(b.code).append(" ").append(std::to_string(b.need)).append(" ");
    text.append(std::to_string(b.refuse)).append(b.strip_only ? " 1 " : " 0 ").append(does).append(" ");
    text.append(action).append("\n");
  }
  return text;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* korvelin_key_table() {
  static const std::string text = key_table_text();
  return text.c_str();
}

std::unique_ptr<Display> make_window_display(int, bool, int) { return std::make_unique<WebDisplay>(); }

// A launcher's child in the page: its window is the same canvas.
std::unique_ptr<Display> make_channel_display(int) { return std::make_unique<WebDisplay>(); }

}  // namespace korvelin
