// Display back ends: an SDL2 window or nothing at all (headless). The only place that knows
// SDL. The machine presents frames and asks for the user's key events through this.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/controls.h"
#include "platform/host/strip.h"

namespace korvelin {

class TextScreen;

// What the user did since the last call.
struct DisplayEvents {
  std::vector<std::uint8_t> codes;  // PC scan codes (set 1, with E0/E1 prefixes), in order
  struct Click {
    int x, y;  // a pixel of the 640x480 screen
  };
  std::vector<Click> clicks;        // left-button presses on the picture, in order
  bool close = false;               // the window's close button
  std::vector<HostAction> host;     // host keys, taken before they became scan codes
};

class Display {
 public:
  virtual ~Display() = default;
  // Opens the display for a program; false with a one-line reason when it cannot.
  virtual bool open(const std::string& title, std::string* error) = 0;
  // Shows the 640x480 framebuffer of palette indexes.
  virtual void show_graphics(std::span<const std::uint8_t> pixels) = 0;
  // Shows the text-mode screen.
  virtual void show_text(const TextScreen& text) = 0;
  // Waits up to timeout_ms for the user's events (returns at once if some are pending) and
  // appends them to out. Headless: sleeps timeout_ms.
  virtual void wait_events(int timeout_ms, DisplayEvents* out) = 0;
  // The longest a waiting program sleeps in one piece once its picture is shown: the window
  // wakes every frame, so that a signal ends the run at once; the page has no signals and
  // its waits end by themselves when a key comes.
  virtual long longest_sleep_ms() const { return 16; }
  // Lays the host's overlay over the picture (an empty one takes it away).
  virtual void show_overlay(const Overlay& overlay) = 0;
  // Hides the window while a child program runs, and shows it again.
  virtual void hide() = 0;
  virtual void show() = 0;
  // "x,y,w,h" of the window, handed to a child so that it opens at the same place; empty
  // when there is no window.
  virtual std::string geometry() const = 0;
};

// A window's place and size, as handed from a launcher to its child ("x,y,w,h").
struct WindowGeometry {
  int x = 0, y = 0;  // top-left corner on the desktop
  int w = 0, h = 0;  // size, both positive
};
// Reads "x,y,w,h" (four integers, w and h positive); false when the text is not that.
bool parse_window_geometry(std::string_view text, WindowGeometry* out);

std::unique_ptr<Display> make_headless_display();
// geometry: "x,y,w,h" to open at, or empty; scale 0 fits the desktop.
std::unique_ptr<Display> make_window_display(int scale, bool fullscreen, const std::string& geometry);

}  // namespace korvelin
