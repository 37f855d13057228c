// The fonts' glyphs as drawn: the alphabets are complete and distinct, every glyph stays in
// its text box at every size, the bitmap font's pixels scale to blocks and keep the cell's
// spacing, spaces paint nothing, and text is cut by the viewport like other drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/text_ink.h"

namespace korvelin {
namespace {

using test::Rect;

// The fonts drawn as lines between points; the bitmap font, font 0, is reached through
// bitmap_glyph instead.
constexpr int kStrokeFonts[] = {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT};
constexpr const char* kCapitals = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// Must keep the order of kCapitals, Ё included, because small letters are paired with their
// capitals by index.
constexpr const char* kSmalls = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
constexpr const char* kLatinAndDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kPunctuation = ".,-!?()<>:;'\"/";

// Code page 866 has one byte for each character, so the result can be indexed and walked letter by
// letter.
std::string cp(const char* utf8) { return cp866_from_utf8(utf8); }

// A font keeps the points of all its glyphs in one array, and a glyph is a run of count points
// from first. A count of 0 gives an empty vector.
std::vector<StrokePoint> points_of(const StrokeFont& f, unsigned char code) {
  const StrokeGlyph& g = f.glyphs[code];
  const auto pts = f.points.subspan(g.first, g.count);
  return {pts.begin(), pts.end()};
}

// y grows downwards, so the top is the smallest y. The search starts from the font's bottom, which
// is also the answer for a glyph without points.
int top_of(const StrokeFont& f, unsigned char code) {
  int top = f.bottom;
  for (const StrokePoint p : points_of(f, code)) {
    // A pen-up entry is marked by its x and is no place on the glyph, so its y must not count.
    if (p.x != kPenUp) top = std::min<int>(top, p.y);
  }
  return top;
}

TEST(TextFont, EveryLetterDigitAndSignHasAGlyphInEveryFont) {
  const std::string all = cp(kCapitals) + cp(kSmalls) + cp(kLatinAndDigits) + cp(kPunctuation);
  // 142 in all: 33 letters in each Cyrillic case, 52 Latin letters with 10 digits, and 14 signs. A
  // character added to or lost from the lists shows up here.
  ASSERT_EQ(all.size(), 33u + 33u + 62u + 14u);
  for (const char c : all) {
    const auto code = static_cast<unsigned char>(c);
    SCOPED_TRACE(utf8_from_cp866(std::string(1, c)));
    const auto rows = bitmap_glyph(code);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r != 0; })) << "font 0";
    for (const int font : kStrokeFonts) EXPECT_FALSE(points_of(stroke_font(font), code).empty()) << "font " << font;
  }
}

// The Cyrillic letters are gathered from several places of the sources: no two may end up
// with the same glyph.
TEST(TextFont, CyrillicLettersHaveDistinctGlyphs) {
  // The glyph is the key and the letter that first had it the value. emplace changes nothing when
  // the key is there already, so a failure can name that earlier letter.
  std::map<std::vector<std::uint8_t>, char> bitmaps;
  std::map<int, std::map<std::vector<int>, char>> strokes;
  for (const char c : cp(kCapitals) + cp(kSmalls)) {
    const auto code = static_cast<unsigned char>(c);
    SCOPED_TRACE(utf8_from_cp866(std::string(1, c)));
    const auto rows = bitmap_glyph(code);
    const std::vector<std::uint8_t> bits(rows.begin(), rows.end());
    EXPECT_TRUE(bitmaps.emplace(bits, c).second)
        << "font 0 draws it as " << utf8_from_cp866(std::string(1, bitmaps[bits]));
    for (const int font : kStrokeFonts) {
      std::vector<int> key;
      // Pen-up entries go into the key too, so glyphs with the same points but different lifts of
      // the pen count as different.
      for (const StrokePoint p : points_of(stroke_font(font), code)) key.insert(key.end(), {p.x, p.y});
      EXPECT_TRUE(strokes[font].emplace(key, c).second)
          << "font " << font << " draws it as " << utf8_from_cp866(std::string(1, strokes[font][key]));
    }
  }
}

// Catches a source that gives a small letter the capital's shape: every small Cyrillic
// letter but the tall б and ф starts below the top of its capital.
TEST(TextFont, SmallCyrillicLettersAreSmallerThanTheirCapitals) {
  const std::string caps = cp(kCapitals), smalls = cp(kSmalls);
  for (const int font : kStrokeFonts) {
    const StrokeFont& f = stroke_font(font);
    for (std::size_t i = 0; i < caps.size(); ++i) {
      const auto small = static_cast<unsigned char>(smalls[i]);
      if (smalls[i] == cp("б")[0] || smalls[i] == cp("ф")[0]) continue;
      SCOPED_TRACE("font " + std::to_string(font) + " " + utf8_from_cp866(std::string(1, smalls[i])));
      // A greater y is lower on the screen.
      EXPECT_GT(top_of(f, small), top_of(f, static_cast<unsigned char>(caps[i])));
    }
  }
}

// The counterpart of top_of: the largest y, starting from the font's top, again without the pen-up
// entries.
int bottom_of(const StrokeFont& f, unsigned char code) {
  int bottom = f.top;
  for (const StrokePoint p : points_of(f, code)) {
    if (p.x != kPenUp) bottom = std::max<int>(bottom, p.y);
  }
  return bottom;
}

// The sans-serif's Cyrillic is of one design with its Latin: the letters of a Latin shape
// are the Latin glyphs, and the others stand on its baseline and reach its capital height
// or its x-height.
TEST(TextFont, TheSansSerifCyrillicIsInTheDesignOfItsLatin) {
  const StrokeFont& f = stroke_font(SANS_SERIF_FONT);
  const auto code = [](const char* utf8) { return static_cast<unsigned char>(cp(utf8)[0]); };
  const std::pair<const char*, char> twins[] = {
      {"А", 'A'}, {"В", 'B'}, {"Е", 'E'}, {"К", 'K'}, {"М", 'M'}, {"Н", 'H'}, {"О", 'O'}, {"Р", 'P'}, {"С", 'C'},
      {"Т", 'T'}, {"Х", 'X'}, {"а", 'a'}, {"е", 'e'}, {"о", 'o'}, {"р", 'p'}, {"с", 'c'}, {"у", 'y'}, {"х", 'x'},
  };
  for (const auto& [cyrillic, latin] : twins) {
    SCOPED_TRACE(cyrillic);
    const auto c = code(cyrillic), l = static_cast<unsigned char>(latin);
    // The width from left to right must match as well as the points, or the same shape would be
    // spaced differently in the two alphabets.
    EXPECT_EQ(f.glyphs[c].right - f.glyphs[c].left, f.glyphs[l].right - f.glyphs[l].left);
    std::vector<int> a, b;
    for (const StrokePoint p : points_of(f, c)) a.insert(a.end(), {p.x, p.y});
    for (const StrokePoint p : points_of(f, l)) b.insert(b.end(), {p.x, p.y});
    // The points must be the same in the same order, not merely give the same picture.
    EXPECT_EQ(a, b);
  }
  // H gives the capital height and the baseline, x the x-height.
  const unsigned char H = 'H', x = 'x';
  const struct {
    // Only letters that keep exactly to these lines are listed. Й and й, whose breve rises above
    // them, are checked after the loop; others, such as Д, Ц and Щ, are not held to them.
    const char* letters;
    int top;
  } heights[] = {
      {"БГИЛПУФЧШЪЫЬЭЮЯЖЗ", top_of(f, H)},
      {"вгжзиклмнптчшъыьэюя", top_of(f, x)},
  };
  for (const auto& h : heights) {
    for (const char c : cp(h.letters)) {
      SCOPED_TRACE(utf8_from_cp866(std::string(1, c)));
      EXPECT_EQ(top_of(f, static_cast<unsigned char>(c)), h.top);
      EXPECT_EQ(bottom_of(f, static_cast<unsigned char>(c)), bottom_of(f, H)) << "on the baseline";
    }
  }
  EXPECT_LT(top_of(f, code("Й")), top_of(f, H)) << "the breve above the capital height";
  EXPECT_LT(top_of(f, code("й")), top_of(f, x)) << "the breve above the x-height";
  // With the line above, this puts the top of й strictly between the capital height and the
  // x-height.
  EXPECT_GT(top_of(f, code("й")), top_of(f, H)) << "but below the capital height";
}

TEST(TextFont, EveryStrokeGlyphStaysInItsTextBoxAtEverySize) {
  auto g = test::adapter_with_fonts();
  for (const int font : kStrokeFonts) {
    for (int size = 1; size <= 10; ++size) {
      g->settextstyle(font, HORIZ_DIR, size);
      for (int code = 0; code < 256; ++code) {
        // Codes without points draw nothing and would fail the check for ink below.
        if (stroke_font(font).glyphs[code].count == 0) continue;
        SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size) + " code " +
                     std::to_string(code));
        const std::string s(1, static_cast<char>(code));
        // The ink is measured over the whole screen, so the glyph before must be gone.
        g->cleardevice();
        g->outtextxy(20, 20, s);
        const Rect drawn = test::ink(*g);
        EXPECT_FALSE(drawn.empty());
        // The corners are inclusive, hence the -1: a text 8 pixels wide at 20 covers columns 20 to
        // 27.
        const Rect box{20, 20, 20 + g->textwidth(s) - 1, 20 + g->textheight(s) - 1};
        EXPECT_TRUE(box.contains(drawn)) << "drawn " << drawn << " outside " << box;
      }
    }
  }
}

TEST(TextFont, BitmapPixelsBecomeBlocksOfTheSize) {
  auto g = test::adapter_with_fonts();
  for (const int size : {1, 2, 3, 10}) {
    for (const char* letter : {"Ж", "щ", "!", "A"}) {
      SCOPED_TRACE(std::string(letter) + " size " + std::to_string(size));
      g->cleardevice();
      g->settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
      g->setcolor(YELLOW);
      const std::string s = cp(letter);
      g->outtextxy(30, 40, s);
      EXPECT_EQ(g->textwidth(s), 8 * size);
      EXPECT_EQ(g->textheight(s), 8 * size);
      const auto rows = bitmap_glyph(static_cast<std::uint8_t>(s[0]));
      int wrong = 0;
      // The scan takes in ten pixels beyond the cell on every side, so paint outside it is counted
      // as wrong too.
      for (int y = 30; y < 40 + 8 * size + 10; ++y) {
        for (int x = 20; x < 30 + 8 * size + 10; ++x) {
          // At size 3, x = 37 gives column 7 / 3 = 2, tested with the bit 0x80 >> 2 = 0x20.
          const int col = (x - 30) / size, row = (y - 40) / size;
          // The tests of x and y are needed besides those of col and row: division rounds towards
          // zero, so at size 10 x = 29 would give column 0. They also keep the index into rows in
          // range.
          const bool inside = x >= 30 && y >= 40 && col < 8 && row < 8;
          const bool lit = inside && (rows[static_cast<std::size_t>(row)] & (0x80 >> col));
          if (g->screen_pixel(x, y) != (lit ? YELLOW : BLACK)) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// The blinking key prompt runs past its frame by the last cell's right part: the "!" must
// leave it blank. More generally the bitmap font keeps the eighth column as spacing.
TEST(TextFont, BitmapGlyphsKeepTheRightOfTheirCellBlank) {
  // Bit 7 is the leftmost column, so 0x03 covers columns 6 and 7, and 0x01 below covers column 7
  // alone.
  for (const std::uint8_t r : bitmap_glyph('!')) EXPECT_EQ(r & 0x03, 0) << "columns 6 and 7 of '!'";
  const std::string all = cp(kCapitals) + cp(kSmalls) + cp(kLatinAndDigits) + cp(kPunctuation);
  for (const char c : all) {
    SCOPED_TRACE(utf8_from_cp866(std::string(1, c)));
    for (const std::uint8_t r : bitmap_glyph(static_cast<std::uint8_t>(c))) EXPECT_EQ(r & 0x01, 0);
  }
}

TEST(TextFont, SpacesPaintNothingButTakeRoom) {
  auto g = test::adapter_with_fonts();
  for (const int font : {DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
    for (const int size : {1, 2, 7}) {
      SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size));
      g->settextstyle(font, HORIZ_DIR, size);
      g->cleardevice();
      g->outtextxy(10, 10, "      ");
      EXPECT_TRUE(test::ink(*g).empty());
      EXPECT_GT(g->textwidth(" "), 0);
      // A second space must add to the width, so that spaces can move the text after them.
      EXPECT_GT(g->textwidth("  "), g->textwidth(" "));
    }
  }
}

TEST(TextFont, TextIsCutAtTheViewportWhenClippingIsOn) {
  const std::string text = cp("ЖЖЖЖЖЖЖЖ");
  for (const int font : {DEFAULT_FONT, TRIPLEX_FONT}) {
    for (const int clip : {1, 0}) {
      SCOPED_TRACE("font " + std::to_string(font) + " clip " + std::to_string(clip));
      // A new adapter for each case, so that no ink, viewport or clipping is left from the one
      // before.
      auto g = test::adapter_with_fonts();
      g->settextstyle(font, HORIZ_DIR, 2);
      // The viewport is 40 by 10 pixels, and the text starts 5 left of it and 3 above. In font 0
      // at size 2 the eight letters take 128 by 16 pixels, from (95, 97) to (222, 112), so they
      // pass all four sides.
      const Rect viewport{100, 100, 139, 109};
      g->setviewport(viewport.left, viewport.top, viewport.right, viewport.bottom, clip);
      g->outtextxy(-5, -3, text);
      const Rect drawn = test::ink(*g);
      // With clipping off the ink must leave the viewport, which proves that the text is large
      // enough for the clipped case to mean something.
      EXPECT_EQ(viewport.contains(drawn), clip == 1) << "drawn " << drawn;
      // Clipping must cut the text, not drop it whole.
      EXPECT_FALSE(drawn.empty());
    }
  }
}

}  // namespace
}  // namespace korvelin
