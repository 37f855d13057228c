// The page's display: the 640x480 picture painted into the page's canvas and the page's key
// events as PC scan codes (set 1). The page script (web/page.js) holds the canvas and turns
// keys into scan codes by the table it reads from here; this side hands pictures over and
// waits for keys or time.
//
// Depends on: emscripten (ASYNCIFY for the waits), display.h, pc_keys.h, graphics/palette.h,
// host/text_raster.h, dos/textscreen.h.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/dos/textscreen.h"
#include "platform/graphics/palette.h"
#include "platform/host/display.h"
#include "platform/host/pc_keys.h"
#include "platform/host/text_raster.h"

// The page's side, reached through the module's `page` object that web/page.js hands in.
EM_JS(void, korvelin_page_open, (const char* title, const std::uint32_t* palette), {
  Module.page.open(UTF8ToString(title), HEAPU32.slice(palette >> 2, (palette >> 2) + 16));
});
EM_JS(void, korvelin_page_set_title, (const char* title), { Module.page.setTitle(UTF8ToString(title)); });
EM_JS(void, korvelin_page_paint, (const std::uint8_t* pixels, int size), {
  Module.page.paint(HEAPU8.subarray(pixels, pixels + size));
});
EM_JS(int, korvelin_page_take_keys, (std::uint8_t* out, int room), {
  return Module.page.takeKeys(HEAPU8.subarray(out, out + room));
});
// Resolves after timeout_ms, or at once when a key is waiting; 0 only lets the page run.
EM_ASYNC_JS(void, korvelin_page_wait, (int timeout_ms), { await Module.page.wait(timeout_ms); });
EM_JS(double, korvelin_page_now_ms, (), { return performance.now(); });

namespace korvelin {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kTextTop = (kHeight - kTextHeight) / 2;
// A program that computes without waiting still lets the page paint and take keys this often.
constexpr double kYieldMs = 16;
// A shown picture needs no waking: the page's wait ends by itself when a key comes.
constexpr long kLongestSleepMs = 1000;
// A program polling for a key (the launcher's title) wakes once a frame, not every 5 ms.
constexpr long kIdlePollMs = 16;

class WebDisplay final : public Display {
 public:
  bool open(const std::string& title, std::string*) override {
    korvelin_page_open(title.c_str(), kVgaPalette.data());
    last_yield_ms_ = korvelin_page_now_ms();
    return true;
  }

  void show_graphics(std::span<const std::uint8_t> pixels) override {
    if (pixels.size() != frame_.size()) return;
    std::copy(pixels.begin(), pixels.end(), frame_.begin());
    paint();
  }

  void show_text(const TextScreen& text) override {
    std::fill(frame_.begin(), frame_.end(), std::uint8_t{0});
    render_text_screen(text, std::span<std::uint8_t, kTextWidth * kTextHeight>(
                                 frame_.begin() + kTextTop * kWidth, kTextWidth * kTextHeight));
    paint();
  }

  void wait_events(int timeout_ms, DisplayEvents* out) override {
    const double now = korvelin_page_now_ms();
    if (timeout_ms > 0 || now - last_yield_ms_ >= kYieldMs) {
      korvelin_page_wait(timeout_ms);
      last_yield_ms_ = korvelin_page_now_ms();
    }
    std::array<std::uint8_t, 64> codes;
    for (int n; (n = korvelin_page_take_keys(codes.data(), static_cast<int>(codes.size()))) > 0;)
      out->codes.insert(out->codes.end(), codes.begin(), codes.begin() + n);
  }

  long longest_sleep_ms() const override { return kLongestSleepMs; }
  long idle_poll_ms() const override { return kIdlePollMs; }

  // The page sends no host keys, so the host's strip never shows here.
  void show_strip(const StripState&) override {}

  void set_title(const std::string& title) override { korvelin_page_set_title(title.c_str()); }

 private:
  void paint() { korvelin_page_paint(frame_.data(), static_cast<int>(frame_.size())); }

  std::array<std::uint8_t, kWidth * kHeight> frame_{};  // the picture shown, palette indexes
  double last_yield_ms_ = 0;
};

// The shared key table for the page, one key a line: "web_code make e0", in decimal.
std::string key_table_text() {
  std::string text;
  for (const PcKey& k : kPcKeys) {
    if (k.web_code.empty()) continue;
    text.append(k.web_code).append(" ").append(std::to_string(k.make)).append(k.e0 ? " 1\n" : " 0\n");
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
