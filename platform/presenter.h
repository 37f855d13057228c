// The display back end the run shows on (a window, the launcher's window through the channel,
// or none), what it was last shown, how often it is shown, the control strip as it lies over
// it, and the user's events read while a replay runs. It lives on across a restart: the window
// stays as it is over a seek.
//
// Depends on: host/display.h, host/options.h, dos/textscreen.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/dos/textscreen.h"
#include "platform/graphics/graphics.h"
#include "platform/host/display.h"
#include "platform/host/options.h"

namespace korvelin {

// Presenting at most about 60 times a second.
inline constexpr long kFrameMs = 16;

class Presenter {
 public:
  explicit Presenter(RunOptions opts) : opts_(std::move(opts)) {}

  // Opens the display the options choose; false with the display's reason.
  bool open(const std::string& title, std::string* why);
  // Takes an open display (a test's).
  void use(std::unique_ptr<Display> display) { display_ = std::move(display); }
  Display* display() { return display_.get(); }
  const Display* display() const { return display_.get(); }
  // The run has a window of its own or its launcher's to type in.
  bool windowed() const { return display_ && opts_.video == RunOptions::Video::window; }
  // A frame's time has passed since the screen was last shown (wall time).
  bool frame_due(long wall_ms) const { return wall_ms - last_present_wall_ms_ >= kFrameMs; }

  // Shows the screen (the framebuffer in graphics mode, else the text screen) if it changed,
  // at most once a frame unless forced. False when the window may still show an older picture.
  bool present(bool force, long wall_ms, bool graphics_mode, std::span<const std::uint8_t> pixels,
               const TextScreen& text);
  // Lays the strip over the picture when it differs from what the window shows.
  void show_strip(const StripState& s);

  // The user's events: first those held while a replay ran, else what comes within timeout_ms.
  DisplayEvents take_events(int timeout_ms);
  // While a replay runs: the window's events read, about once a frame, and held for its end.
  // True when the user has closed the window.
  bool hold_events(long wall_ms);

  void close() { display_.reset(); }

 private:
  RunOptions opts_;  // the video, and the window it opens
  std::unique_ptr<Display> display_;
  long last_present_wall_ms_ = -1000;
  long hold_read_wall_ms_ = -1000;
  DisplayEvents held_;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_{};  // the picture last shown
  int shown_mode_ = -1;  // what was shown last: -1 nothing, 0 text, 1 graphics
  StripState strip_shown_;
};

}  // namespace korvelin
