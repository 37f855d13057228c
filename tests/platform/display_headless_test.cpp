// The headless display: always opens, has no window and no events, and waiting sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/dos/textscreen.h"
#include "platform/host/display.h"

namespace korvelin {
namespace {

TEST(HeadlessDisplay, OpensShowsNothingAndSleepsWhileWaiting) {
  std::unique_ptr<Display> d = make_headless_display();
  std::string error = "unchanged";
  ASSERT_TRUE(d->open("hexa", &error));
  EXPECT_EQ(error, "unchanged");
  d->show_graphics(std::vector<std::uint8_t>(640 * 480, 4));
  d->show_text(TextScreen{});
  d->set_title("Корвелин");
  DisplayEvents ev;
  const auto start = std::chrono::steady_clock::now();
  d->wait_events(30, &ev);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  EXPECT_TRUE(ev.codes.empty());
  EXPECT_FALSE(ev.close);
}

}  // namespace
}  // namespace korvelin
