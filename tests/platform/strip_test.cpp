// The control strip: what its line says, and where the overlay covers the picture.
#include "platform/host/strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelin {
namespace {

TEST(Strip, TheLineShowsTheStateThePositionAndTheKeysInRussian) {
  struct Case {
    StripState state;
    std::string line;
  };
  const Case cases[] = {
      {{true, false, false, 4, 0, 0, false}, "ИДЕТ x1  стр. 0  задача 0  Alt+P пауза  Alt+←/→ стр.  F1 клавиши"},
      {{true, false, true, 1, 7, 2, false}, "ПАУЗА x0.25  стр. 7  задача 2  Alt+P пауза  Alt+←/→ стр.  F1 клавиши"},
      {{true, false, false, 16, 12, 3, true},
       "ИДЕТ x4  стр. 12  задача 3  ЗАПИСЬ  Alt+P пауза  Alt+←/→ стр.  F1 клавиши"},
      {{true, false, false, 4, 3, 1, false, StripNote::waits_for_input}, "ИДЕТ x1  стр. 3  задача 1  ждет ввода  F1 клавиши"},
      {{true, false, false, 4, 9, 1, false, StripNote::no_such_section, 2},
       "ИДЕТ x1  стр. 9  задача 1  сечения 2 еще нет  F1 клавиши"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_text(c.state), c.line);
}

TEST(Strip, EveryLineFitsItsRoom) {
  // The longest of each: the slowest speed's name, three-digit pages, a recording, a note.
  for (const StripNote note : {StripNote::none, StripNote::waits_for_input, StripNote::no_such_section}) {
    const StripState s{true, true, true, 1, 999, 3, true, note, 3};
    EXPECT_LE(text_columns(strip_text(s)), kStripColumns) << strip_text(s);
  }
  ASSERT_GT(help_lines().size(), 10u);
  for (const std::string& line : help_lines()) EXPECT_LE(text_columns(line), kHelpColumns) << line;
  // The help names the record key that no desktop takes, never Ctrl+Alt+F5.
  bool record = false;
  for (const std::string& line : help_lines()) {
    record = record || line.starts_with("Ctrl+Shift+F5 ");
    EXPECT_EQ(line.find("Ctrl+Alt+F5"), std::string::npos);
  }
  EXPECT_TRUE(record);
}

TEST(Strip, TheArrowsAreDrawnAndTheLettersAreCyrillic) {
  // One glyph a column: the arrows and the Russian letters are one each, none a '?'.
  EXPECT_EQ(text_columns("Alt+←/→ стр."), 12);
  StripState s;
  s.visible = true;
  const Overlay o = render_strip(s);
  // "ИДЕТ" from x = 6 on the strip's text row: each of its glyphs has ink, as '?' would too,
  // but the four differ from one another and from a '?'.
  auto glyph_at = [&](int column) {
    std::string bits;
    for (int y = 468; y < 476; ++y) {
      for (int x = 6 + column * 8; x < 14 + column * 8; ++x)
        bits += o.argb[static_cast<std::size_t>(y * 640 + x)] == 0xFFFFFFFFu ? '#' : '.';
    }
    return bits;
  };
  std::vector<std::string> glyphs;
  for (int i = 0; i < 4; ++i) glyphs.push_back(glyph_at(i));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(glyphs[static_cast<std::size_t>(i)].find('#'), std::string::npos) << i;
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(glyphs[static_cast<std::size_t>(i)], glyphs[static_cast<std::size_t>(j)]);
  }
}

TEST(Strip, TheOverlayCoversTheBottomAndTheHelpBoxOnly) {
  auto covered_rows = [](const Overlay& o, int top, int bottom) {
    int rows = 0;
    for (int y = top; y <= bottom; ++y) {
      bool any = false;
      for (int x = 0; x < 640; ++x) any = any || (o.argb[static_cast<std::size_t>(y * 640 + x)] >> 24) != 0;
      rows += any;
    }
    return rows;
  };
  StripState s;
  s.visible = true;
  const Overlay strip = render_strip(s);
  ASSERT_EQ(strip.argb.size(), 640u * 480u);
  EXPECT_EQ(covered_rows(strip, 0, 459), 0) << "the picture shows through above the strip";
  EXPECT_EQ(covered_rows(strip, 464, 479), 16);
  s.help = true;
  const Overlay help = render_strip(s);
  EXPECT_GT(covered_rows(help, 100, 400), 150);
  EXPECT_EQ(covered_rows(help, 0, 40), 0);
}

}  // namespace
}  // namespace korvelin
