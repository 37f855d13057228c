// The control strip: what its line says, and where the overlay covers the picture.
#include "platform/host/strip.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelin {
namespace {

TEST(Strip, TheLineShowsTheStateThePositionAndTheKeys) {
  struct Case {
    StripState state;
    std::string starts;
  };
  const Case cases[] = {
      {{true, false, false, 4, 0, 0, false}, "PLAY x1  page 0  task 0  Alt+P"},
      {{true, false, true, 1, 7, 2, false}, "PAUSED x0.25  page 7  task 2  Alt+P"},
      {{true, false, false, 16, 12, 3, true}, "PLAY x4  page 12  task 3  REC  Alt+P"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_text(c.state).rfind(c.starts, 0), 0u) << strip_text(c.state);
}

TEST(Strip, TheOverlayCoversTheBottomAndTheHelpBoxOnly) {
  auto covered_rows = [](const Overlay& o, int top, int bottom) {
    int rows = 0;
    for (int y = top; y <= bottom; ++y) {
      bool any = false;
      for (int x = 0; x < 640; ++x) any = any || (o.argb[static_cast<std::size_t>(y * 640 + x)] >> 24) != 0;
      rows += any;
    }
    return rows;
  };
  StripState s;
  s.visible = true;
  const Overlay strip = render_strip(s);
  ASSERT_EQ(strip.argb.size(), 640u * 480u);
  EXPECT_EQ(covered_rows(strip, 0, 459), 0) << "the picture shows through above the strip";
  EXPECT_EQ(covered_rows(strip, 464, 479), 16);
  s.help = true;
  const Overlay help = render_strip(s);
  EXPECT_GT(covered_rows(help, 100, 400), 150);
  EXPECT_EQ(covered_rows(help, 0, 40), 0);
}

}  // namespace
}  // namespace korvelin
