// Every page template of the lesson's narration, filled with the widest names its slots can
// take (and with the widest single names, where words agree with their number), fits the
// text panel as the instruction pages are written there (sans serif size 2 from (20, 4),
// one line under the other), and every character it uses has a glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construct/narration.h"
#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/text_ink.h"

namespace korvelin {
namespace {

using construct::page_template;
using construct::slot;
using test::Rect;

constexpr int kMargin = 20;
const Rect kPanel{5, 357, 629, 469};  // inside the panel's frame (4, 356)-(630, 470)

int width(const std::string& utf8) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  return g->textwidth(cp866_from_utf8(utf8));
}

// The slot's widest value; of one name only when `one` (a word agrees with their number).
std::string widest(slot s, bool one) {
  std::string best;
  int w = -1;
  for (const std::string& v : construct::slot_values(s)) {
    if (one && construct::names_in(v) != 1) continue;
    if (width(v) > w) {
      w = width(v);
      best = v;
    }
  }
  return best;
}

// Each template's pages with every slot at its widest: of any number of names, and of one.
std::vector<std::pair<page_template, std::vector<std::string>>> widest_pages() {
  std::vector<std::pair<page_template, std::vector<std::string>>> out;
  for (const construct::page_text& t : construct::templates()) {
    for (const bool one : {false, true}) {
      construct::page p{t.id, {}};
      for (const slot s : t.slots) p.names.push_back(widest(s, one));
      out.emplace_back(t.id, construct::page_lines(p));
    }
  }
  return out;
}

TEST(NarrationLayout, EveryTemplateWithTheWidestNamesFitsThePanel) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  const int h = g->textheight(cp866_from_utf8("Кл"));
  for (const auto& [id, lines] : widest_pages()) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("template " + std::to_string(static_cast<int>(id)) + ": \"" + lines[i] + "\"");
      auto d = test::adapter_with_fonts();
      d->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
      const std::string cp = cp866_from_utf8(lines[i]);
      const int x = 4 + kMargin, y = 356 + 4 + static_cast<int>(i) * h;
      d->outtextxy(x, y, cp);
      const Rect drawn = test::ink(*d);
      const Rect box{x, y, x + d->textwidth(cp) - 1, y + d->textheight(cp) - 1};
      EXPECT_FALSE(drawn.empty());
      EXPECT_TRUE(kPanel.contains(drawn)) << "drawn " << drawn << " outside " << kPanel;
      EXPECT_TRUE(kPanel.contains(box)) << "text box " << box << " outside " << kPanel;
    }
  }
}

TEST(NarrationLayout, EveryCharacterOfTheTemplatesHasAGlyph) {
  for (const auto& [id, lines] : widest_pages()) {
    for (const std::string& l : lines) {
      const std::string cp = cp866_from_utf8(l);
      EXPECT_EQ(utf8_from_cp866(cp), l) << "not all code page 866";
      for (const char c : cp) {
        if (c == ' ') continue;
        const StrokeGlyph& glyph = stroke_font(SANS_SERIF_FONT).glyphs[static_cast<unsigned char>(c)];
        EXPECT_GT(glyph.count, 0) << l;
      }
    }
  }
}

}  // namespace
}  // namespace korvelin
