// The headless display: nothing is shown and no user events come; waiting just sleeps.
//
// Depends on: display.h.
#include <chrono>
#include <thread>

#include "platform/host/display.h"

namespace korvelin {

namespace {

class HeadlessDisplay final : public Display {
 public:
  bool open(const std::string&, std::string*) override { return true; }
  void set_title(const std::string&) override {}
  void show_graphics(std::span<const std::uint8_t>) override {}
  void show_text(const TextScreen&) override {}
  void wait_events(int timeout_ms, DisplayEvents*) override {
    if (timeout_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
  }
  void show_strip(const StripState&) override {}
};

}  // namespace

std::unique_ptr<Display> make_headless_display() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace korvelin
