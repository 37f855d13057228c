// Every text the cube program draws in a whole run, replayed from its trace in the traced
// viewport and style: each stays inside the panel, box, key prompt or legend row it is
// written into, and each word written after others on one line (overprinted after leading
// spaces, or placed by a measured width) falls after them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "tests/hexa/hexa_run.h"
#include "tests/platform/text_ink.h"

namespace hexa_test {
namespace {

using korvelin::test::Rect;

struct Text {
  std::string text;
  int font, size, x, y;  // screen coordinates
  Rect area;
  bool follows;          // written right after the text before it, on the same line
};

// The inside of a frame drawn from (l, t) to (r, b) in screen pixels.
Rect inside_frame(int l, int t, int r, int b) { return {l + 1, t + 1, r - 1, b - 1}; }

std::vector<Text> texts_of(const std::vector<Call>& trace) {
  const Rect window = inside_frame(4, 10, 630, 350);
  std::vector<Text> out;
  int left = 0, top = 0, font = 0, size = 1, prev_y = -1;
  bool large_box = false, chained = false;
  for (const Call& c : trace) {
    std::istringstream in(c.call);
    std::string name;
    in >> name;
    if (name == "setviewport") {
      in >> left >> top;
    } else if (name == "settextstyle") {
      int dir;
      in >> font >> dir >> size;
    } else if (c.call == "rectangle 100 13 530 70") {
      large_box = true;
    } else if (c.call == "rectangle 100 13 530 50") {
      large_box = false;
    }
    if (name != "outtextxy") {
      if (name != "setcolor" && name != "textwidth" && name != "textheight") chained = false;
      continue;
    }
    int x, y;
    in >> x >> y;
    in.get();
    std::string text;
    std::getline(in, text, '\0');
    Rect area = window;
    if (top == 356) {
      area = inside_frame(4, 356, 630, 470);  // the text panel
    } else if (x == 152 && y == 431) {
      area = inside_frame(154, 440, 504, 465);  // the key prompt
    } else if (x == 18 && (y - 92) % 30 == 0) {
      const int k = (y - 92) / 30;  // a legend row
      area = inside_frame(19, 100 + 30 * k, 184, 130 + 30 * k);
    } else if (y < 60) {
      area = large_box ? inside_frame(104, 23, 534, 80) : inside_frame(104, 23, 534, 60);
    }
    out.push_back({text, font, size, left + x, top + y, area, chained && y + top == prev_y});
    prev_y = y + top;
    chained = true;
  }
  return out;
}

Rect ink_of(const Text& t) {
  auto g = korvelin::test::adapter_with_fonts();
  g->settextstyle(t.font, 0, t.size);
  g->outtextxy(t.x, t.y, korvelin::cp866_from_utf8(t.text));
  return korvelin::test::ink(*g);
}

TEST(HexaLayout, EveryTextStaysInItsAreaAndWordsOnALineFollowEachOther) {
  const std::vector<Text> texts = texts_of(plain_run().trace);
  // Per task: ftxt1's 6 strings and ftxt2's 4, 4 blinks, 6 legend rows of 2 strings, 3 face
  // labels, the small prompt's 3 strings twice, the large prompt's 4, A B C; then the
  // construction's pages: ftxt5, ftxt7, ftxt11 and PX, S, S1 (task 0), ftxt10 and ftxt37
  // (task 1), ftxt10 (task 2).
  const std::size_t per_task = 6 + 4 + 4 + 12 + 3 + 2 * 3 + 4 + 3;
  EXPECT_EQ(texts.size(), 3 * per_task + (1 + 4 + 4 + 3) + (5 + 4) + 5);
  Rect before{0, 0, -1, -1};
  int followers = 0;
  for (const Text& t : texts) {
    SCOPED_TRACE("\"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")");
    const Rect ink = ink_of(t);
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(t.area.contains(ink)) << "drawn " << ink << " outside " << t.area;
    if (t.follows) {
      ++followers;
      EXPECT_GT(ink.left, before.right) << "on the words before it, which end at x " << before.right;
    }
    before = ink;
  }
  // Per task: ENTER and its comma in ftxt1, the small prompt's hyphen and keys (twice), the
  // legend's six names, F8 and F10 after their lines.
  EXPECT_EQ(followers, 3 * (2 + 2 * 2 + 6 + 2));
}

}  // namespace
}  // namespace hexa_test
