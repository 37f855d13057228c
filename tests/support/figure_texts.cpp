// A figure program's texts replayed from its trace; see figure_texts.h.
#include "tests/support/figure_texts.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/graphics/cp866.h"

namespace korvelin::test {

namespace {

// The inside of a frame drawn from (l, t) to (r, b) in screen pixels.
Rect inside_frame(int l, int t, int r, int b) { return {l + 1, t + 1, r - 1, b - 1}; }

}  // namespace

// Replays the viewport, text style and prompt box as the trace sets them, because an outtextxy
// call carries only its own position and words.
std::vector<DrawnText> figure_texts(const std::vector<Call>& trace) {
  const Rect window = inside_frame(4, 10, 630, 350);
  std::vector<DrawnText> out;
  int left = 0, top = 0, font = 0, size = 1, prev_y = -1;
  bool large_box = false;
  bool chained = false;  // no drawing since the last text
  for (const Call& c : trace) {
    std::istringstream in(c.call);
    // Text positions are relative to the viewport last set; left and top turn them into screen
    // coordinates.
    std::string name;
    in >> name;
    if (name == "setviewport") {
      in >> left >> top;
    } else if (name == "settextstyle") {
      // The direction is read only to reach the size behind it; ink_of() draws with direction 0.
      int dir;
      in >> font >> dir >> size;
    } else if (c.call == "rectangle 100 13 530 70") {
      // The prompt box drawn last decides how far down its texts may reach: the frame's bottom is
      // 80 after this one, 60 after the smaller one.
      large_box = true;
    } else if (c.call == "rectangle 100 13 530 50") {
      large_box = false;
    }
    if (name != "outtextxy") {
      // Changing the colour or measuring text leaves no mark on the screen, so a text after such
      // calls can still follow the one before.
      if (name != "setcolor" && name != "textwidth" && name != "textheight") chained = false;
      continue;
    }
    int x, y;
    in >> x >> y;
    // Drops the one space after y, so that the text's own leading spaces survive; reading up to a
    // NUL also keeps line breaks inside it.
    in.get();
    std::string text;
    std::getline(in, text, '\0');
    Rect area = window;
    // Tested first: the panel has its own viewport, and its small y values would otherwise match
    // the prompt box below.
    if (top == 356) {
      area = inside_frame(4, 356, 630, 470);  // the text panel
    } else if (x == 152 && y == 431) {
      area = inside_frame(154, 440, 504, 465);  // the key prompt
    } else if (x == 18 && (y - 92) % 30 == 0) {
      // For example y = 152 gives k = 2, the row framed from y 160 to 190.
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

// Draws on a fresh adapter, so no other text's pixels enter the box.
Rect ink_of(const DrawnText& t) {
  auto g = adapter_with_fonts();
  g->settextstyle(t.font, 0, t.size);
  g->outtextxy(t.x, t.y, cp866_from_utf8(t.text));
  return ink(*g);
}

int expect_in_place(const std::vector<DrawnText>& texts) {
  Rect before{0, 0, -1, -1};
  int followers = 0;
  for (const DrawnText& t : texts) {
    SCOPED_TRACE("\"" + t.text + "\" at (" + std::to_string(t.x) + ", " + std::to_string(t.y) + ")");
    const Rect ink = ink_of(t);
    // An empty box has no edges to compare, so the loop ends here and later texts go unchecked.
    if (ink.empty()) {
      ADD_FAILURE() << "no ink";
      break;
    }
    EXPECT_TRUE(t.area.contains(ink)) << "drawn " << ink << " outside " << t.area;
    if (t.follows) {
      ++followers;
      EXPECT_GT(ink.left, before.right) << "on the words before it, which end at x " << before.right;
    }
    // Each text becomes the neighbour of the next, whether or not it followed one itself.
    before = ink;
  }
  return followers;
}

}  // namespace korvelin::test
