// The "x,y,w,h" text in which a launcher hands its window to its child.
#include <gtest/gtest.h>

#include "platform/host/display.h"

namespace korvelin {
namespace {

TEST(WindowGeometry, ReadsFourIntegersWithAPositiveSize) {
  WindowGeometry g;
  ASSERT_TRUE(parse_window_geometry("320,272,640,480", &g));
  EXPECT_EQ(g.x, 320);
  EXPECT_EQ(g.y, 272);
  EXPECT_EQ(g.w, 640);
  EXPECT_EQ(g.h, 480);
  // Only width and height must be positive; x and y may be negative.
  ASSERT_TRUE(parse_window_geometry("-1920,-5,1280,960", &g)) << "a monitor left of the main one";
  EXPECT_EQ(g.x, -1920);
  EXPECT_EQ(g.y, -5);
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,0,4", "1,2,3,-4", "a,2,3,4", "1, 2,3,4", "1,2,3,4 ",
                          "1,,3,4", "+1,2,3,4", "1,2,3,99999999999"}) {
    // The sevens reveal a partial write: for "1,2,3", a parser storing each number as it reads
    // would leave x at 1 before failing. A caller's geometry must survive a refused text.
    WindowGeometry untouched{7, 7, 7, 7};
    EXPECT_FALSE(parse_window_geometry(bad, &untouched)) << bad;
    EXPECT_EQ(untouched.x, 7) << bad;
  }
}

}  // namespace
}  // namespace korvelin
