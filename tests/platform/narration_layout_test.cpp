// Every page template of the lesson's narration and of exercise mode (with the tools' line
// under it where it goes), filled with the widest names its slots can take (and with the
// widest single names, where words agree with their number), fits the text panel as the
// instruction pages are written there (sans serif size 2 from (20, 4), one line under the
// other). A lesson's page leaves the row under it that names the page's keys: a page longer
// than the rows above that row goes on to a second, broken after a sentence. An exercise's
// page, which stands until the pupil's next action, has the whole panel. Every character the
// pages and the row use has a glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construct/exercise_text.h"
#include "construct/narration.h"
#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics.h"
#include "tests/platform/text_ink.h"

namespace korvelin {
namespace {

using construct::slot;
using test::Rect;

constexpr int kMargin = 20;
const Rect kPanel{5, 357, 629, 469};  // inside the panel's frame (4, 356)-(630, 470)
// The row a lesson writes under a page that waits for the pupil, at row kPageRows.
const std::string kKeysRow = "→ дальше   ← назад";

int width(const std::string& utf8) {
  auto g = test::adapter_with_fonts();
  g->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  return g->textwidth(cp866_from_utf8(utf8));
}

// The slot's widest value; of one name only when `one` (a word agrees with their number).
template <typename Slot>
std::string widest(Slot s, bool one) {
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

// A template's page filled in, named by its group and number; a lesson's page waits for
// the pupil under the keys' row.
struct Page {
  std::string name;
  std::vector<std::string> lines;
  bool lesson;
};

// Each template's pages with every slot at its widest, of any number of names and of one.
std::vector<Page> widest_pages() {
  std::vector<Page> out;
  for (const bool one : {false, true}) {
    for (const construct::page_text& t : construct::templates()) {
      construct::page p{t.id, {}};
      for (const slot s : t.slots) p.names.push_back(widest(s, one));
      out.push_back({"lesson " + std::to_string(static_cast<int>(t.id)), construct::page_lines(p), true});
    }
    for (const construct::exercise_text& t : construct::exercise_templates()) {
      construct::exercise_page p{t.id, {}};
      for (const construct::exercise_slot s : t.slots) p.names.push_back(widest(s, one));
      std::vector<std::string> lines = construct::page_lines(p);
      if (construct::tools_line_under(p)) lines.push_back(construct::kToolsLine);
      out.push_back({"exercise " + std::to_string(static_cast<int>(t.id)), lines, false});
    }
  }
  return out;
}

// A line at a row of the panel: the box it may draw in and the box its pixels take.
struct Placed {
  Rect box, drawn;
};
Placed place(const std::string& utf8, int row) {
  auto d = test::adapter_with_fonts();
  d->settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  const std::string cp = cp866_from_utf8(utf8);
  const int x = 4 + kMargin, y = 356 + 4 + row * d->textheight(cp866_from_utf8("Кл"));
  d->outtextxy(x, y, cp);
  return {{x, y, x + d->textwidth(cp) - 1, y + d->textheight(cp) - 1}, test::ink(*d)};
}

TEST(NarrationLayout, EveryTemplateWithTheWidestNamesFitsThePanelALessonsAboveTheKeysRow) {
  const Placed keys = place(kKeysRow, static_cast<int>(construct::kPageRows));
  EXPECT_FALSE(keys.drawn.empty());
  EXPECT_TRUE(kPanel.contains(keys.drawn)) << "keys drawn " << keys.drawn << " outside " << kPanel;
  EXPECT_TRUE(kPanel.contains(keys.box)) << "keys' box " << keys.box << " outside " << kPanel;
  for (const Page& page : widest_pages()) {
    const std::vector<std::vector<std::string>> parts =
        page.lesson ? construct::page_parts(page.lines) : std::vector<std::vector<std::string>>{page.lines};
    for (const std::vector<std::string>& part : parts) {
      if (page.lesson) {
        EXPECT_LE(part.size(), construct::kPageRows) << page.name;
      }
      for (std::size_t i = 0; i < part.size(); ++i) {
        SCOPED_TRACE("template " + page.name + ": \"" + part[i] + "\"");
        const Placed p = place(part[i], static_cast<int>(i));
        EXPECT_FALSE(p.drawn.empty());
        EXPECT_TRUE(kPanel.contains(p.drawn)) << "drawn " << p.drawn << " outside " << kPanel;
        EXPECT_TRUE(kPanel.contains(p.box)) << "text box " << p.box << " outside " << kPanel;
        if (page.lesson) {
          EXPECT_LT(p.box.bottom, keys.box.top) << "on the keys' row";
        }
      }
    }
  }
}

TEST(NarrationLayout, ALessonsPageTooLongForTheRowsAboveTheKeysGoesOnAfterASentence) {
  int split = 0;
  for (const Page& page : widest_pages()) {
    if (!page.lesson) continue;
    SCOPED_TRACE("template " + page.name);
    const std::vector<std::vector<std::string>> parts = construct::page_parts(page.lines);
    std::vector<std::string> joined;
    for (const std::vector<std::string>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    EXPECT_EQ(joined, page.lines) << "every line once, in order";
    EXPECT_EQ(parts.size() > 1, page.lines.size() > construct::kPageRows);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      EXPECT_TRUE(parts[i].back().ends_with('.')) << "\"" << parts[i].back() << "\" ends no sentence";
    }
    split += parts.size() > 1;
  }
  EXPECT_GT(split, 0) << "a template longer than the rows above the keys";
  // Without a sentence's end the page is broken where the rows end.
  const std::vector<std::string> seven(7, "слово");
  const auto parts = construct::page_parts(seven);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].size(), construct::kPageRows);
}

TEST(NarrationLayout, EveryCharacterOfTheTemplatesAndTheKeysRowHasAGlyph) {
  std::vector<Page> pages = widest_pages();
  pages.push_back({"the keys' row", {kKeysRow}, true});
  for (const Page& page : pages) {
    for (const std::string& l : page.lines) {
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
