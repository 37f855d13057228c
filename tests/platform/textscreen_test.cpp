// The text-mode screen: cursor, colours, the line ends of cprintf and printf, wrapping and
// scrolling; and standard output in UTF-8 with ANSI colours.
#include "platform/dos/textscreen.h"

#include <gtest/gtest.h>

#include <string>

namespace korvelin {
namespace {

// The characters of a row from column `from`, as far as `count`.
std::string row_text(const TextScreen& s, int row, int from = 0, int count = TextScreen::kColumns) {
  std::string out;
  for (int x = from; x < from + count; ++x) out += static_cast<char>(s.cell(x, row).ch);
  return out;
}

TEST(TextScreen, WritesAtTheCursorInTheCurrentColour) {
  TextScreen s;
  s.clear();
  s.textcolor(9);
  s.gotoxy(30, 15);
  s.write("LOAD", true);
  EXPECT_EQ(row_text(s, 14, 29, 4), "LOAD");
  EXPECT_EQ(s.cell(29, 14).color, 9);
  EXPECT_EQ(s.cell(28, 14).ch, ' ');
  EXPECT_EQ(s.cursor_x(), 33);
  EXPECT_EQ(s.cursor_y(), 14);
  s.write("ok", false);  // printf: light grey, whatever cprintf's colour
  EXPECT_EQ(s.cell(33, 14).color, 7);
  EXPECT_EQ(s.color(), 9);
  // Out of range is ignored: the cursor stays.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {81, 1}, {1, 26}, {-3, 5}}) {
    s.gotoxy(x, y);
    EXPECT_EQ(s.cursor_x(), 35) << x << "," << y;
    EXPECT_EQ(s.cursor_y(), 14) << x << "," << y;
  }
  s.gotoxy(80, 25);
  EXPECT_EQ(s.cursor_x(), 79);
  EXPECT_EQ(s.cursor_y(), 24);
  s.textcolor(14 + 128);  // the blink bit is not shown
  EXPECT_EQ(s.color(), 14);
  // clear blanks the screen and homes the cursor; the colour stays for the next cprintf.
  s.clear();
  EXPECT_EQ(row_text(s, 14), std::string(80, ' '));
  EXPECT_EQ(s.cell(29, 14).color, 7);
  EXPECT_EQ(s.cursor_x(), 0);
  EXPECT_EQ(s.cursor_y(), 0);
  EXPECT_EQ(s.color(), 14);
}

TEST(TextScreen, LineEndsWrappingAndScrolling) {
  TextScreen s;
  s.clear();
  s.write("ab\ncd", false);  // printf: a new line starts at column 1
  EXPECT_EQ(row_text(s, 0, 0, 2), "ab");
  EXPECT_EQ(row_text(s, 1, 0, 2), "cd");
  s.write("\nef\ngh", true);  // cprintf: \n goes straight down
  EXPECT_EQ(row_text(s, 2, 2, 2), "ef");
  EXPECT_EQ(row_text(s, 3, 4, 2), "gh");
  s.write("\rij", true);
  EXPECT_EQ(row_text(s, 3, 0, 6), "ij  gh");
  EXPECT_EQ(s.cursor_x(), 2);

  // Column 80 wraps to the next row.
  s.gotoxy(79, 5);
  s.write("wxyz", false);
  EXPECT_EQ(row_text(s, 4, 78, 2), "wx");
  EXPECT_EQ(row_text(s, 5, 0, 2), "yz");

  // The bottom row scrolls the screen up by one row.
  s.gotoxy(1, 25);
  s.write("last", false);
  s.write("\nnew", false);
  EXPECT_EQ(row_text(s, 23, 0, 4), "last");
  EXPECT_EQ(row_text(s, 24, 0, 4), "new ");
  EXPECT_EQ(row_text(s, 0, 0, 4), "cd  ") << "the first row went off the top";
  EXPECT_EQ(s.cursor_y(), 24);
  s.gotoxy(80, 25);
  s.write("!", false);  // writing the last cell scrolls too
  EXPECT_EQ(s.cell(79, 23).ch, '!');
  EXPECT_EQ(row_text(s, 24), std::string(80, ' '));
  EXPECT_EQ(s.cursor_x(), 0);
  EXPECT_EQ(s.cursor_y(), 24);
}

TEST(TextScreen, StandardOutputInUtf8WithColours) {
  const std::string cp866 = "\x86\x84\x88\x92\x85 !";  // "ЖДИТЕ !"
  struct Case {
    int color;
    bool colored;
    std::string out;
  };
  const Case cases[] = {
      {9, false, "ЖДИТЕ !"},
      {9, true, "\x1b[94mЖДИТЕ !\x1b[0m"},
      {0, true, "\x1b[30mЖДИТЕ !\x1b[0m"},
      {1, true, "\x1b[34mЖДИТЕ !\x1b[0m"},
      {4, true, "\x1b[31mЖДИТЕ !\x1b[0m"},
      {6, true, "\x1b[33mЖДИТЕ !\x1b[0m"},
      {7, true, "\x1b[37mЖДИТЕ !\x1b[0m"},
      {8, true, "\x1b[90mЖДИТЕ !\x1b[0m"},
      {12, true, "\x1b[91mЖДИТЕ !\x1b[0m"},
      {14, true, "\x1b[93mЖДИТЕ !\x1b[0m"},
      {15, true, "\x1b[97mЖДИТЕ !\x1b[0m"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    write_stdout(cp866, c.color, c.colored);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.color << (c.colored ? " colored" : "");
  }
}

}  // namespace
}  // namespace korvelin
