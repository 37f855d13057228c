// The text style: which fonts need registering, what settextstyle does with numbers out of
// range, and what gettextsettings reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/graphics_picture.h"
#include "tests/platform/text_ink.h"

namespace korvelin {
namespace {

// Checks all five fields with EXPECT, so one call reports every mismatch and the test goes on. The
// justification is fixed at left and top because no test here changes it.
void expect_style(const Graphics& g, int font, int direction, int charsize) {
  const textsettingstype t = g.gettextsettings();
  EXPECT_EQ(t.font, font);
  EXPECT_EQ(t.direction, direction);
  EXPECT_EQ(t.charsize, charsize);
  EXPECT_EQ(t.horiz, LEFT_TEXT);
  EXPECT_EQ(t.vert, TOP_TEXT);
}

TEST(TextStyle, TheStartStyleIsTheBitmapFontAtSizeOne) {
  auto owner = std::make_unique<Graphics>();
  Graphics& g = *owner;
  expect_style(g, DEFAULT_FONT, HORIZ_DIR, 1);
  // Font and size must both differ from the start values here, or the second check would pass even
  // if reset() left the style alone.
  g.settextstyle(SMALL_FONT, HORIZ_DIR, 7);
  g.reset();
  expect_style(g, DEFAULT_FONT, HORIZ_DIR, 1);
}

// Fonts 1 and 3 are linked into the programs and must be registered; 0 and 2 always exist.
TEST(TextStyle, OnlyRegisteredStrokeFontsCanBeSelected) {
  // `selected` is the font expected in force after the call, and `result` the code expected from
  // graphresult().
  struct Case {
    int font;
    bool registered;
    int selected;
    int result;
  };
  // A refused font does not leave the style untouched: TRIPLEX_FONT without registration gives
  // DEFAULT_FONT and grFontNotFound, yet the requested size 3 still takes effect.
  const std::vector<Case> cases = {
      {DEFAULT_FONT, false, DEFAULT_FONT, grOk},
      {SMALL_FONT, false, SMALL_FONT, grOk},
      {TRIPLEX_FONT, false, DEFAULT_FONT, grFontNotFound},
      {SANS_SERIF_FONT, false, DEFAULT_FONT, grFontNotFound},
      {TRIPLEX_FONT, true, TRIPLEX_FONT, grOk},
      {SANS_SERIF_FONT, true, SANS_SERIF_FONT, grOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font) + (c.registered ? " registered" : ""));
    // A new adapter for each case keeps one case's registration from reaching the next, so the
    // order of the rows doesn't matter.
    auto owner = std::make_unique<Graphics>();
  Graphics& g = *owner;
    if (c.registered) {
      EXPECT_EQ(g.registerfont(c.font), c.font);
    }
    g.settextstyle(c.font, HORIZ_DIR, 3);
    EXPECT_EQ(g.graphresult(), c.result);
    expect_style(g, c.selected, HORIZ_DIR, 3);
  }
}

// The programs register their fonts before graphics start-up, which resets the adapter.
TEST(TextStyle, RegistrationOutlivesAReset) {
  auto owner = std::make_unique<Graphics>();
  Graphics& g = *owner;
  // Registering has to come before reset(); the other way round, the test would pass even if
  // reset() dropped the registration.
  g.registerfont(TRIPLEX_FONT);
  g.reset();
  g.settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  EXPECT_EQ(g.graphresult(), grOk);
  expect_style(g, TRIPLEX_FONT, HORIZ_DIR, 1);
}

TEST(TextStyle, RegisteringSomethingThatIsNoStrokeFontFails) {
  for (const int font : {-1, 0, 4, 11}) {
    SCOPED_TRACE(font);
    auto owner = std::make_unique<Graphics>();
  Graphics& g = *owner;
    // registerfont returns the font number on success and the error code on failure, and the same
    // code is then read back through graphresult().
    EXPECT_EQ(g.registerfont(font), grInvalidFont);
    EXPECT_EQ(g.graphresult(), grInvalidFont);
  }
}

TEST(TextStyle, NumbersOutOfRangeAreClampedOrRefused) {
  struct Case {
    int font, direction, charsize;
    int font_after, direction_after, charsize_after, result;
  };
  // A bad font number falls back to DEFAULT_FONT with an error but keeps the requested size. Sizes
  // are clamped to 1..10 and still report grOk: -5 becomes 1 and 300 becomes 10. Direction 7 is
  // stored as VERT_DIR.
  const std::vector<Case> cases = {
      {-1, HORIZ_DIR, 2, DEFAULT_FONT, HORIZ_DIR, 2, grInvalidFontNum},
      {4, HORIZ_DIR, 2, DEFAULT_FONT, HORIZ_DIR, 2, grInvalidFontNum},
      {10, HORIZ_DIR, 2, DEFAULT_FONT, HORIZ_DIR, 2, grInvalidFontNum},
      {TRIPLEX_FONT, HORIZ_DIR, 0, TRIPLEX_FONT, HORIZ_DIR, 1, grOk},
      {TRIPLEX_FONT, HORIZ_DIR, -5, TRIPLEX_FONT, HORIZ_DIR, 1, grOk},
      {SMALL_FONT, HORIZ_DIR, 11, SMALL_FONT, HORIZ_DIR, 10, grOk},
      {DEFAULT_FONT, HORIZ_DIR, 300, DEFAULT_FONT, HORIZ_DIR, 10, grOk},
      {SANS_SERIF_FONT, VERT_DIR, 2, SANS_SERIF_FONT, VERT_DIR, 2, grOk},
      {SANS_SERIF_FONT, 7, 2, SANS_SERIF_FONT, VERT_DIR, 2, grOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("settextstyle(" + std::to_string(c.font) + ", " + std::to_string(c.direction) + ", " +
                 std::to_string(c.charsize) + ")");
    // Both stroke fonts are registered, so a missing registration cannot be the cause of any
    // result here.
    auto g = test::adapter_with_fonts();
    g->settextstyle(c.font, c.direction, c.charsize);
    EXPECT_EQ(g->graphresult(), c.result);
    expect_style(*g, c.font_after, c.direction_after, c.charsize_after);
  }
}

// Vertical text is not drawn rotated: the programs never ask for it.
TEST(TextStyle, VerticalTextIsDrawnAsHorizontal) {
  const std::string text = cp866_from_utf8("Кл");
  // Indexed by direction, which relies on HORIZ_DIR and VERT_DIR being 0 and 1.
  std::vector<std::uint8_t> pictures[2];
  for (const int direction : {HORIZ_DIR, VERT_DIR}) {
    auto g = test::adapter_with_fonts();
    g->settextstyle(TRIPLEX_FONT, direction, 2);
    g->outtextxy(50, 50, text);
    // The pixels are copied because the adapter is destroyed at the end of each pass.
    pictures[direction].assign(g->pixels().begin(), g->pixels().end());
  }
  EXPECT_EQ(pictures[HORIZ_DIR], pictures[VERT_DIR]);
}

TEST(TextStyle, TextTakesTheDrawingColour) {
  auto g = test::adapter_with_fonts();
  for (const int font : {DEFAULT_FONT, TRIPLEX_FONT}) {
    // The adapter is shared by both fonts, so without clearing, the first font's pixels would
    // satisfy the count for the second.
    g->cleardevice();
    g->settextstyle(font, HORIZ_DIR, 1);
    g->setcolor(LIGHTRED);
    g->outtextxy(10, 10, cp866_from_utf8("Ж"));
    EXPECT_GT(test::count(*g, LIGHTRED), 0);
    // The two counts add up to the whole screen only if no pixel has a third colour.
    EXPECT_EQ(test::count(*g, LIGHTRED) + test::count(*g, BLACK), kScreenWidth * kScreenHeight);
  }
}

}  // namespace
}  // namespace korvelin
