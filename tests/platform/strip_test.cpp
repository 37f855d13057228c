// The control strip: what its line says, and where the overlay covers the picture.
#include "platform/host/strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"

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
  StripState s;
  s.visible = true;
  const std::string line = strip_text(s);
  const Overlay o = render_strip(s);
  // The glyph drawn in a column of the line, as font 0 holds glyphs: 8 rows, bit 7 leftmost.
  auto drawn = [&](int column) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (o.argb[static_cast<std::size_t>((468 + y) * 640 + 6 + column * 8 + x)] == 0xFFFFFFFFu)
          rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
      }
    }
    return rows;
  };
  auto column_of = [&](std::string_view utf8) {
    const std::size_t at = line.find(utf8);
    EXPECT_NE(at, std::string::npos) << utf8;
    return text_columns(std::string_view(line).substr(0, at));
  };
  auto glyph = [](std::uint8_t code) {
    std::array<std::uint8_t, 8> rows{};
    std::ranges::copy(bitmap_glyph(code), rows.begin());
    return rows;
  };
  // The arrows, which code page 866 has not: one column each, drawn as these.
  EXPECT_EQ(text_columns("Alt+←/→ стр."), 12);
  const std::array<std::uint8_t, 8> left = {0x00, 0x30, 0x60, 0xFE, 0x60, 0x30, 0x00, 0x00};
  const std::array<std::uint8_t, 8> right = {0x00, 0x18, 0x0C, 0xFE, 0x0C, 0x18, 0x00, 0x00};
  EXPECT_EQ(drawn(column_of("←")), left);
  EXPECT_EQ(drawn(column_of("→")), right);
  // Every Russian letter of the line is its own glyph of font 0, none the '?' that a letter
  // the font lacks would be.
  for (const std::string_view word : {"ИДЕТ", "стр.", "задача", "пауза", "клавиши"}) {
    SCOPED_TRACE(std::string(word));
    const int first = column_of(word);
    const std::string codes = cp866_from_utf8(word);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(codes[i]);
      if (code < 0x80) continue;  // the full stop
      EXPECT_EQ(drawn(first + static_cast<int>(i)), glyph(code)) << i;
      EXPECT_NE(drawn(first + static_cast<int>(i)), glyph('?')) << i;
    }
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
