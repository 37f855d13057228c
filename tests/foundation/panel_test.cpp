// The text panel, the key prompt, the prompt boxes and the panel page as the tetrahedron
// program has them (the test table): DARKGRAY panel, two-space key names, each routine one
// keyboard-masked section.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/panel.h"
#include "tests/foundation/on_machine.h"

namespace found::test {
namespace {

class Panel : public OnMachine {};

// The calls between the first 02h write and the last 00h write must be the whole routine.
void expect_one_section(const std::vector<std::string>& c, std::size_t from) {
  // At least two calls must follow from, so that the opening and the closing write are different
  // entries and c[from] exists.
  ASSERT_GT(c.size(), from + 1);
  EXPECT_EQ(c[from], "outportb 33 2");
  EXPECT_EQ(c.back(), "outportb 33 0");
  // With the first and last calls fixed above, a count of one each rules out a section that is
  // closed and opened again midway.
  EXPECT_EQ(std::count(c.begin() + static_cast<long>(from), c.end(), "outportb 33 2"), 1);
  EXPECT_EQ(std::count(c.begin() + static_cast<long>(from), c.end(), "outportb 33 0"), 1);
}

TEST_F(Panel, CleawindFillsAndFramesThePanelOnly) {
  start();
  // Two marks just outside the panel, left of x 4 and above y 356, show that the fill and the
  // frame don't spill over.
  putpixel(2, 400, WHITE);
  putpixel(100, 354, WHITE);
  putpixel(300, 400, YELLOW);  // inside: cleared
  cleawind(DARKGRAY);
  for (int y = 356; y <= 470; ++y)
    for (int x = 4; x <= 630; ++x) {
      const bool edge = x == 4 || x == 630 || y == 356 || y == 470;
      ASSERT_EQ(px(x, y), edge ? LIGHTMAGENTA : DARKGRAY) << x << "," << y;
    }
  EXPECT_EQ(px(2, 400), WHITE);
  EXPECT_EQ(px(100, 354), WHITE);
  EXPECT_EQ(getcolor(), LIGHTMAGENTA);
  // The viewport stays on the panel, so text written next is placed relative to (4, 356).
  const korvelin::Viewport& vp = m->gfx.viewport();
  EXPECT_EQ(vp.left, 4);
  EXPECT_EQ(vp.top, 356);
  EXPECT_EQ(vp.right, 630);
  EXPECT_EQ(vp.bottom, 470);
  EXPECT_TRUE(vp.clip);
  const std::vector<std::string> c = calls();
  EXPECT_EQ(std::count(c.begin(), c.end(), "outportb 33 2"), 0) << "no section of its own";
}

TEST_F(Panel, APageWritesItsLinesOneTextHeightApartInOneSection) {
  start();
  // A string with true as its third value stays on the row of the string before it. Strings 2, 3
  // and 4 therefore share the row at 4 + h, and the last goes to 4 + 2 * h.
  static const page_line page[] = {
      {" Клавишами управления курсором выберите "},
      {"каждой точки  нажать"},
      {"                          ENTER", LIGHTGREEN, true},
      {"                                 , затем но- ", WHITE, true},
      {"мер грани ( цифры 1..3 ) ."},
  };
  const std::size_t from = calls().size();
  panel_page(TRIPLEX_FONT, 3, 23, page);
  const std::vector<std::string> c = calls();
  expect_one_section(c, from);
  // Sets the page's font again only to measure it. The calls were copied to c before this, so it
  // doesn't disturb the checks on them.
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
  const int h = textheight("Кл");
  const std::vector<std::string> texts = {
      "outtextxy 23 4  Клавишами управления курсором выберите ",
      "outtextxy 23 " + std::to_string(4 + h) + " каждой точки  нажать",
      "outtextxy 23 " + std::to_string(4 + h) + "                           ENTER",
      "outtextxy 23 " + std::to_string(4 + h) + "                                  , затем но- ",
      "outtextxy 23 " + std::to_string(4 + 2 * h) + " мер грани ( цифры 1..3 ) ."};
  std::vector<std::string> written;
  for (const std::string& s : c)
    if (s.rfind("outtextxy", 0) == 0) written.push_back(s);
  EXPECT_EQ(written, texts);
  // The colours change only where a string asks for another.
  const auto enter = std::find(c.begin(), c.end(), texts[2]);
  ASSERT_NE(enter, c.end());
  EXPECT_EQ(*(enter - 1), "setcolor 10");
  EXPECT_EQ(*(enter + 1), "setcolor 15");
  EXPECT_EQ(px(10, 468), DARKGRAY);
  const korvelin::Viewport& vp = m->gfx.viewport();
  EXPECT_EQ(vp.top, 10);
  EXPECT_EQ(vp.bottom, 350);
  EXPECT_TRUE(vp.clip);
  // A short page leaves nothing of a longer one before it.
  static const page_line one[] = {{"PX"}};
  panel_page(TRIPLEX_FONT, 3, 23, one);
  int white = 0;
  // The single line starts 4 rows below the panel's top and is h high, so any white from row 356 +
  // 4 + h down would be left from the longer page.
  for (int y = 356 + 4 + h; y < 470; ++y)
    for (int x = 5; x < 630; ++x) white += px(x, y) == WHITE;
  EXPECT_EQ(white, 0);
}

TEST_F(Panel, TheKeyPromptBlinksFourTimesAndLeavesNothing) {
  std::string keys;
  // Shots at 100, 300, up to 1500 ms fall in the middle of the eight 200 ms phases, away from the
  // moments of change. Four blinks of two phases make the 1600 ms checked below.
  for (int k = 0; k < 8; ++k) keys += std::to_string(100 + 200 * k) + ":shot ";
  start(keys);
  setviewport(4, 10, 630, 350, 0);
  const std::size_t from = calls().size();
  tkey();
  EXPECT_EQ(m->now_ms(), 1600);
  expect_one_section(calls(), from);
  for (int k = 0; k < 8; ++k) {
    const long ms = 100 + 200 * k;
    EXPECT_EQ(shot_px(ms, 154, 440), LIGHTRED) << ms;
    // Even phases show the filled box with its text and odd ones a black inside, while the
    // LIGHTRED frame stays through both.
    EXPECT_EQ(shot_px(ms, 156, 462), k % 2 == 0 ? MAGENTA : BLACK) << ms;
    int yellow = 0;
    for (int y = 441; y < 464; ++y)
      for (int x = 155; x < 504; ++x) yellow += shot_px(ms, x, y) == YELLOW;
    if (k % 2 == 0) {
      // A loose lower bound: it proves that text is there without fixing the exact shapes of the
      // letters.
      EXPECT_GT(yellow, 200) << ms;
    } else {
      EXPECT_EQ(yellow, 0) << ms;
    }
  }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(px(x, y), BLACK) << x << "," << y;
}

TEST_F(Panel, ACtrlCDuringTheKeyPromptWaitsForItsEnd) {
  // Ctrl+C at 500 ms falls inside the 1600 ms prompt. N comes at 1700 ms, after the section has
  // ended, so it answers the confirmation.
  start("500:ctrl+c 1700:n", true);
  setviewport(4, 10, 630, 350, 0);
  tkey();
  const std::vector<Call> t = trace();
  // The handler's first call (it puts the previous handler back) follows the section's end.
  const auto first = std::find_if(t.begin(), t.end(), [](const Call& c) { return c.call == "inportb 96"; });
  ASSERT_NE(first, t.end());
  // Both calls carry 1600 ms, so the key pressed at 500 ms was held back for 1100 ms and served as
  // soon as the mask was lifted.
  EXPECT_EQ(*(first - 1), (Call{1600, "setvect 9"}));
  EXPECT_EQ(*(first - 2), (Call{1600, "outportb 33 0"}));
  // This getimage saves the screen under the confirmation box, so one such call means the box
  // opened once.
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const Call& c) { return c.call == "getimage 168 4 482 72"; }), 1);
}

TEST_F(Panel, TheLargeBoxReplacesTheSmallOne) {
  start();
  setviewport(4, 10, 630, 350, 1);
  setcolor(WHITE);
  // Window row 30 is screen row 40, which the px checks below use. The line runs from screen x 4
  // to 624, past both sides of the box.
  line(0, 30, 620, 30);  // a figure line through the box
  const std::size_t from = calls().size();
  tkey1();
  expect_one_section(calls(), from);
  EXPECT_EQ(px(104, 23), LIGHTMAGENTA);
  EXPECT_EQ(px(300, 40), WHITE) << "the small box is not filled";
  // A fresh start index, because the section of tkey1 would otherwise be counted with that of
  // txtesc.
  const std::size_t esc = calls().size();
  txtesc();
  const std::vector<std::string> c = calls();
  expect_one_section(c, esc);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  // The key names are separate strings that begin where the text before them ends, at 109 plus its
  // width, so the expected places are worked out from the font.
  const int w1 = textwidth("  Строить новое сечение-клавиша");
  const int w2 = textwidth("      Выход в  меню-клавиша");
  const int h = textheight("K");
  EXPECT_NE(std::find(c.begin(), c.end(), "outtextxy " + std::to_string(109 + w1) + " 15   F8"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "outtextxy " + std::to_string(109 + w2) + " " + std::to_string(15 + h) + "   F10"),
            c.end());
  EXPECT_EQ(px(104, 23), LIGHTBLUE);
  EXPECT_EQ(px(534, 80), LIGHTBLUE);
  EXPECT_EQ(px(106, 78), BROWN);
  EXPECT_EQ(px(533, 25), BROWN);
  // One pixel beyond the left and right frame lines, to show that the box ends exactly at x 104
  // and 534.
  EXPECT_EQ(px(103, 60), BLACK);
  EXPECT_EQ(px(535, 60), BLACK);
  EXPECT_EQ(px(103, 40), WHITE) << "the figure outside the box stays";
  EXPECT_EQ(px(600, 40), WHITE);
}

TEST_F(Panel, TheBlackFillStopsOnlyAtTheFramesColour) {
  start();
  setviewport(4, 10, 630, 350, 1);
  tkey1();
  setcolor(LIGHTMAGENTA);
  // A closed frame in the fill's border colour. In screen pixels it covers (304, 30) to (314, 40),
  // the area that inner leaves out below.
  rectangle(300, 20, 310, 30);
  putpixel(305, 25, YELLOW);
  txtclea1();
  EXPECT_EQ(px(4 + 305, 10 + 25), YELLOW) << "inside a frame of the box's colour";
  EXPECT_EQ(px(4 + 300, 10 + 20), LIGHTMAGENTA);
  int left = 0;
  for (int y = 23; y <= 60; ++y)
    for (int x = 104; x <= 534; ++x) {
      const bool inner = x >= 304 && x <= 314 && y >= 30 && y <= 40;
      // Counts what isn't black instead of asserting at each pixel, so a failure gives one number
      // for the whole box.
      if (!inner) left += px(x, y) != BLACK;
    }
  EXPECT_EQ(left, 0) << "text and frame gone";
}

}  // namespace
}  // namespace found::test
