// Presenting only what changed, the strip, and the events held over a replay.
#include "platform/presenter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace korvelin {

namespace {

// Whether two screens are the same, eight pixels at a time: a waiting program compares its
// screen with the one shown at every wake, and the page's C library compares byte by byte.
bool same_picture(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  static_assert(kScreenWidth * kScreenHeight % sizeof(std::uint64_t) == 0);
  if (a.size() != b.size() || a.size() % sizeof(std::uint64_t) != 0)
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  for (std::size_t i = 0; i < a.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool Presenter::open(const std::string& title, std::string* why) {
  std::unique_ptr<Display> d = opts_.video == RunOptions::Video::headless ? make_headless_display()
                               : opts_.channel >= 0 ? make_channel_display(opts_.channel)
                                                    : make_window_display(opts_.scale, opts_.fullscreen, opts_.monitor);
  if (!d->open(title, why)) return false;
  display_ = std::move(d);
  return true;
}

bool Presenter::present(bool force, long wall_ms, bool graphics_mode, std::span<const std::uint8_t> pixels,
                        const TextScreen& text) {
  if (!display_ || opts_.video == RunOptions::Video::headless) return true;
  if (!force && !frame_due(wall_ms)) return false;
  last_present_wall_ms_ = wall_ms;
  // Only a changed screen is shown again, so that a waiting program uses almost no processor.
  if (graphics_mode) {
    if (shown_mode_ == 1 && same_picture(pixels, shown_)) return true;
    std::copy(pixels.begin(), pixels.end(), shown_.begin());
    shown_mode_ = 1;
    display_->show_graphics(pixels);
  } else {
    display_->show_text(text);
    shown_mode_ = 0;
  }
  return true;
}

void Presenter::show_strip(const StripState& s) {
  if (s == strip_shown_) return;
  strip_shown_ = s;
  display_->show_strip(s);
}

DisplayEvents Presenter::take_events(int timeout_ms) {
  DisplayEvents ev = std::exchange(held_, {});
  const bool held = !ev.codes.empty() || !ev.clicks.empty() || !ev.host.empty();
  display_->wait_events(held ? 0 : timeout_ms, &ev);
  return ev;
}

bool Presenter::hold_events(long wall_ms) {
  // A replay shows nothing and takes no input, but it reads the display as often as a run
  // does: a launcher's window takes a child that leaves its messages unread for one at
  // fault. The close button does not wait for the replay's end.
  if (wall_ms - hold_read_wall_ms_ < kFrameMs) return false;
  hold_read_wall_ms_ = wall_ms;
  display_->wait_events(0, &held_);
  return held_.close;
}

}  // namespace korvelin
