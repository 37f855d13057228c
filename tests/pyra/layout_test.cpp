// Every text the tetrahedron program draws in a whole run, replayed from its trace in the
// traced viewport and style: each stays inside the panel, box or legend row it is written
// into, and each word written after others on one line (overprinted after leading spaces,
// or placed by a measured width) falls after them.
//
// Depends on: the run of pyra (pyra_run.h), the platform's adapter and fonts (text_ink.h).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "tests/platform/text_ink.h"
#include "tests/pyra/pyra_run.h"

namespace pyra_test {
namespace {

using korvelin::test::Rect;

// One outtextxy of the run, in screen coordinates, with what it must stay inside.
struct Text {
  std::string text;
  int font, size, x, y;
  Rect area;
  bool follows;  // written right after the text before it on the same line
};

// The inside of a frame drawn from (l, t) to (r, b) in screen pixels.
Rect inside_frame(int l, int t, int r, int b) { return {l + 1, t + 1, r - 1, b - 1}; }

std::vector<Text> texts_of(const std::vector<Call>& trace) {
  const Rect window = inside_frame(4, 10, 630, 350);
  std::vector<Text> out;
  int left = 0, top = 0, font = 0, size = 1;
  bool large_box = false;
  int prev_y = -1;
  bool chained = false;  // no drawing since the last text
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

TEST(PyraLayout, EveryTextStaysInItsAreaAndWordsOnALineFollowEachOther) {
  const std::vector<Text> texts = texts_of(plain_run().trace);
  // Per task: 15 page strings, 4 blinks, 4 legend rows of 2 strings, 3 face labels, the
  // small prompt's 3 strings twice, the large prompt's 4, A B C, S and O twice, PX.
  EXPECT_EQ(texts.size(), 3u * (15 + 4 + 8 + 3 + 2 * 3 + 4 + 3 + 2 * 2 + 1));
  Rect before{0, 0, -1, -1};
  int followers = 0;
  for (const Text& t : texts) {
    SCOPED_TRACE("\"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")");
    const Rect ink = ink_of(t);
    ASSERT_FALSE(ink.empty());
    // Task 1's "PX" falls below the window, where clipping takes it.
    if (t.text == "PX" && t.y == 362) {
      EXPECT_GT(ink.top, 350);
    } else {
      EXPECT_TRUE(t.area.contains(ink)) << "drawn " << ink << " outside " << t.area;
    }
    if (t.follows) {
      ++followers;
      EXPECT_GT(ink.left, before.right) << "on the words before it, which end at x " << before.right;
    }
    before = ink;
  }
  // Per task: ENTER and its comma in ftxt1, the small prompt's hyphen and keys (twice), the
  // legend's names, F8 and F10 after their lines.
  EXPECT_EQ(followers, 3 * (2 + 2 * 2 + 4 + 2));
}

}  // namespace
}  // namespace pyra_test
