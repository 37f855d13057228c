// The face legend, labels and cursor with the four faces and pauses of the test table (the
// tetrahedron program's), and its cursor's masked section after the image is taken.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/cursor.h"
#include "foundation/geometry.h"
#include "tests/foundation/on_machine.h"

namespace found::test {
namespace {

class Cursor : public OnMachine {
 protected:
  void begin() {
    start();
    setviewport(4, 10, 630, 350, 1);
  }
  // A drawing-window pixel.
  int wpx(int x, int y) const { return px(4 + x, 10 + y); }
};

TEST_F(Cursor, TheLegendHasARowPerFaceAndGoesWhole) {
  begin();
  icon1();
  EXPECT_EQ(wpx(15, 90), MAGENTA);
  EXPECT_EQ(wpx(180, 210), MAGENTA);
  EXPECT_EQ(wpx(100, 210), MAGENTA);
  EXPECT_EQ(wpx(100, 211), BLACK);
  for (int y : {120, 150, 180}) {
    EXPECT_EQ(wpx(16, y), LIGHTGREEN) << y;
    EXPECT_EQ(wpx(179, y), LIGHTGREEN) << y;
  }
  EXPECT_EQ(wpx(175, 100), LIGHTGRAY);
  const std::vector<std::string> c = calls();
  for (const char* row : {"outtextxy 18 92 1-", "outtextxy 18 92   ЛЕВАЯ. ГРАНЬ", "outtextxy 18 182 4-",
                          "outtextxy 18 182   НИЖН. ГРАНЬ"})
    EXPECT_NE(std::find(c.begin(), c.end(), row), c.end()) << row;
  txtgrn('4');
  EXPECT_EQ(wpx(15, 180), WHITE);
  EXPECT_EQ(wpx(180, 210), WHITE);
  EXPECT_EQ(wpx(175, 205), RED);
  EXPECT_EQ(getcolor(), RED);
  icon2();
  for (int y = 80; y <= 220; ++y)
    for (int x = 10; x <= 190; ++x) ASSERT_EQ(wpx(x, y), BLACK) << x << "," << y;
}

TEST_F(Cursor, ALabelPausesAndADigitOutsideTheFacesDoesNothing) {
  begin();
  icon1();
  struct Case {
    int digit;
    long pause;
    int colour;
  };
  const Case cases[] = {{'1', 600, LIGHTBLUE}, {'3', 600, MAGENTA}, {'4', 1100, RED}};
  for (const Case& c : cases) {
    const long t0 = m->now_ms();
    txtgrn(c.digit);
    EXPECT_EQ(m->now_ms() - t0, c.pause) << c.digit;
    EXPECT_EQ(getcolor(), c.colour) << c.digit;
  }
  setcolor(YELLOW);
  const std::size_t n = calls().size();
  for (int digit : {int{'0'}, int{'5'}, int{'6'}, 0, 200}) txtgrn(digit);
  EXPECT_EQ(calls().size(), n) << "no call at all";
  EXPECT_EQ(getcolor(), YELLOW);
}

TEST_F(Cursor, MovesDiagonallyThenStraightAndReportsThePointsAndColours) {
  begin();
  icon1();
  point b[3];
  double x = 240, y = 200;
  int col[3] = {-1, -1, -1};
  // The second target is the first again: no step, the arrival at once. Digit '9' is no face.
  pointtype pnt[3] = {{300, 150}, {300, 150}, {290, 160}};
  int ngrn[3] = {'2', '9', '1'};
  const std::size_t from = calls().size();
  kursor(b, &x, &y, 226, 186, col, pnt, ngrn);
  const std::vector<std::string> all = calls();
  const std::vector<std::string> c(all.begin() + static_cast<long>(from), all.end());
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(b[k].x, pnt[k].x);
    EXPECT_EQ(b[k].y, pnt[k].y);
  }
  EXPECT_EQ(x, 290);
  EXPECT_EQ(y, 160);
  EXPECT_EQ(col[0], GREEN);
  EXPECT_EQ(col[1], GREEN) << "no face: the colour of the point before";
  EXPECT_EQ(col[2], LIGHTBLUE);
  // 60 steps to (300, 150) (50 diagonal, then 10 along x), none to the same point, 10 back.
  EXPECT_EQ(std::count(c.begin(), c.end(), "pace"), 70);
  const auto diagonal_end = std::find(c.begin(), c.end(), "putimage 276 136 1");
  ASSERT_NE(diagonal_end, c.end());
  EXPECT_EQ(std::count(c.begin(), diagonal_end, "pace"), 49);
  EXPECT_EQ(std::count(c.begin(), c.end(), "putimage 277 137 1"), 0) << "not diagonal past y 136";
  EXPECT_EQ(std::count(c.begin(), c.end(), "circle 300 150 2"), 2);
  EXPECT_EQ(std::count(c.begin(), c.end(), "delay 300"), 3);
  EXPECT_EQ(std::count(c.begin(), c.end(), "delay 600"), 2);
  // The masked section begins after the image is taken and ends after the last put.
  const auto take = std::find(c.begin(), c.end(), "getimage 226 186 240 200");
  ASSERT_NE(take, c.end());
  EXPECT_EQ(*(take + 1), "outportb 33 2");
  EXPECT_EQ(std::count(c.begin(), take, "outportb 33 2"), 0);
  EXPECT_EQ(c.back(), "outportb 33 0");
  EXPECT_EQ(*(c.end() - 2), "putimage 276 146 1");
  // The first put cleared the start square; the cursor is gone from the last point.
  for (int yy = 186; yy <= 200; ++yy)
    for (int xx = 226; xx <= 240; ++xx) ASSERT_EQ(wpx(xx, yy), BLACK) << xx << "," << yy;
  // The last mark: in its colour outside the cursor box, XOR the arrow's YELLOW outline
  // where it lay under it.
  EXPECT_EQ(wpx(292, 160), LIGHTBLUE);
  EXPECT_EQ(wpx(290, 162), LIGHTBLUE);
  EXPECT_EQ(wpx(288, 160), LIGHTBLUE ^ YELLOW);
  EXPECT_EQ(wpx(279, 149), BLACK) << "inside the cursor box, away from the mark";
}

TEST_F(Cursor, TheArrowIsFilledWithTheStyleInForce) {
  start("100:shot");
  setviewport(4, 10, 630, 350, 1);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  point b[3];
  double x = 240, y = 200;
  int col[3];
  pointtype pnt[3] = {{240, 200}, {240, 200}, {240, 200}};
  int ngrn[3] = {0, 0, 0};
  kursor(b, &x, &y, 226, 186, col, pnt, ngrn);
  const std::vector<std::string> c = calls();
  EXPECT_EQ(std::count(c.begin(), c.end(), "pace"), 0);
  EXPECT_EQ(col[0], YELLOW) << "no face: the arrow's outline colour";
  // At the first point, 100 ms into its pause: the arrow outlined YELLOW, filled LIGHTGRAY.
  EXPECT_EQ(shot_px(100, 4 + 240, 10 + 196), YELLOW);
  EXPECT_EQ(shot_px(100, 4 + 232, 10 + 190), LIGHTGRAY);
  EXPECT_EQ(shot_px(100, 4 + 228, 10 + 198), BLACK) << "outside the arrow";
  // The arrow went with the last put; the mark's pixels under its outline took the XOR.
  EXPECT_EQ(wpx(240, 198), BLACK) << "YELLOW xor YELLOW";
  EXPECT_EQ(wpx(242, 200), YELLOW) << "outside the cursor box";
  EXPECT_EQ(wpx(232, 190), BLACK);
}

TEST_F(Cursor, LssnlineIsDashedWhiteAndLeavesSolidLines) {
  begin();
  setcolor(GREEN);
  lssnline({10.9, 20.7}, 210.5, 20.2);
  const std::vector<std::string> c = calls();
  const std::vector<std::string> expect = {"setcolor 15", "setlinestyle 2 0 1", "line 10 20 210 20",
                                           "setlinestyle 0 0 1"};
  EXPECT_EQ(std::vector<std::string>(c.end() - 4, c.end()), expect);
  EXPECT_EQ(getcolor(), WHITE);
  int white = 0, black = 0;
  for (int x = 10; x <= 210; ++x) (wpx(x, 20) == WHITE ? white : black) += 1;
  EXPECT_GT(white, 100);
  EXPECT_GT(black, 20);
  line(10, 40, 210, 40);
  for (int x = 10; x <= 210; ++x) ASSERT_EQ(wpx(x, 40), WHITE) << x;
}

}  // namespace
}  // namespace found::test
