// Display back ends: an SDL2 window, the window of the launcher that started this program
// (through the channel), or nothing at all (headless). The machine presents frames and asks
// for the user's key events through this.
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
  // The window's name.
  virtual void set_title(const std::string& title) = 0;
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
  // How long a key poll that found nothing sleeps under the real clock, 0 for the machine's
  // own step: the page wakes once a frame, since every wake costs the browser a timer's work.
  virtual long idle_poll_ms() const { return 0; }
  // Lays the host's control strip over the picture as s describes it (one not visible takes
  // it away).
  virtual void show_strip(const StripState& s) = 0;
  // A lesson's pupil has fixed three points (points_text's form) in the program, in a lesson
  // or an exercise: the page writes that problem into its address; elsewhere nothing.
  virtual void points_chosen(std::string_view /*program*/, bool /*exercise*/, std::string_view /*points*/) {}
};

// The window's name for a program: the package's, with the figure's while one runs.
std::string window_title(std::string_view program);

std::unique_ptr<Display> make_headless_display();
// scale 0 fits the desktop; monitor counts from 1.
std::unique_ptr<Display> make_window_display(int scale, bool fullscreen, int monitor);
// The launcher's window, through the channel end fd (checked by channel_problem).
std::unique_ptr<Display> make_channel_display(int fd);

}  // namespace korvelin
