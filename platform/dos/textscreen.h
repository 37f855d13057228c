// The text-mode screen after closegraph: 80x25 cells of a code page 866 character and a
// colour, with a cursor. What the programs write there also goes to standard output.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvelin {

struct TextCell {
  std::uint8_t ch = ' ';      // code page 866
  std::uint8_t color = 7;     // foreground colour 0-15 (background is black)
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void clear();
  void textcolor(int color);            // for the following cprintf output
  void gotoxy(int x, int y);            // 1-based column and row; out of range is ignored
  // Writes cp866 text at the cursor; \n moves to the next row, \r to column 1; the screen
  // scrolls at the bottom. colored: cprintf, in the current colour, \n straight down as
  // conio did; otherwise printf, in light grey, \n also back to column 1.
  void write(std::string_view cp866, bool colored);

  const TextCell& cell(int column, int row) const { return cells_[row * kColumns + column]; }
  int cursor_x() const { return x_; }   // 0-based
  int cursor_y() const { return y_; }
  int color() const { return color_; }

 private:
  std::array<TextCell, kColumns * kRows> cells_{};
  int x_ = 0, y_ = 0;
  int color_ = 7;
};

// Standard output for printf and cprintf: UTF-8, with ANSI colour when it is a terminal.
void write_stdout(std::string_view cp866, int color, bool colored);

// The copy of the text screen on standard output, a stream that cannot go back. When it
// stands for the screen (a run with no window): gotoxy to a later row starts new lines
// down to it, a cleared screen starts on a line of its own, and the copy ends with a
// newline. Otherwise the text goes out as written.
class StdoutCopy {
 public:
  void stand_for_screen() { shaped_ = true; }
  void write(std::string_view cp866, int color, bool colored);
  void move_to_row(int row);  // 0-based
  void new_screen();
  void end();

 private:
  void end_line();
  bool shaped_ = false;
  int row_ = 0;
  bool line_open_ = false;  // the last character written was not a newline
};

}  // namespace korvelin
