// The text-mode screen (80x25 cells, cursor, colour, scrolling) and standard output, where
// the same text goes as UTF-8, coloured with ANSI escapes on a terminal.
//
// Depends on: graphics/cp866.h (utf8_from_cp866).
#include "platform/dos/textscreen.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/cp866.h"

namespace korvelin {

namespace {

constexpr std::uint8_t kPlainColor = 7;  // what printf writes in: light grey

// The ANSI foreground codes of the 16 colours (DOS orders blue before red, ANSI red first).
constexpr int kAnsiColor[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

void TextScreen::clear() {
  cells_.fill(TextCell{});
  x_ = 0;
  y_ = 0;
}

void TextScreen::textcolor(int color) { color_ = color & 0x0F; }

void TextScreen::gotoxy(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return;
  x_ = x - 1;
  y_ = y - 1;
}

void TextScreen::write(std::string_view cp866, bool colored) {
  const auto color = colored ? static_cast<std::uint8_t>(color_) : kPlainColor;
  auto line_feed = [this] {
    if (y_ + 1 < kRows) {
      ++y_;
      return;
    }
    std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kColumns, cells_.end(), TextCell{});
  };
  for (char c : cp866) {
    if (c == '\n') {
      // cprintf moves straight down, as conio did; printf's stream adds the carriage return.
      line_feed();
      if (!colored) x_ = 0;
    } else if (c == '\r') {
      x_ = 0;
    } else {
      cells_[static_cast<std::size_t>(y_ * kColumns + x_)] = TextCell{static_cast<std::uint8_t>(c), color};
      if (++x_ == kColumns) {
        x_ = 0;
        line_feed();
      }
    }
  }
}

void write_stdout(std::string_view cp866, int color, bool colored) {
  std::string out;
  if (colored) out = "\x1b[" + std::to_string(kAnsiColor[color & 0x0F]) + "m";
  out += utf8_from_cp866(cp866);
  if (colored) out += "\x1b[0m";
  std::fwrite(out.data(), 1, out.size(), stdout);
}

void StdoutCopy::write(std::string_view cp866, int color, bool colored) {
  if (cp866.empty()) return;
  write_stdout(cp866, color, colored);
  for (char c : cp866) row_ += c == '\n';
  line_open_ = cp866.back() != '\n';
}

void StdoutCopy::move_to_row(int row) {
  if (!shaped_ || row <= row_) return;
  std::fwrite("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n", 1,
              static_cast<std::size_t>(std::min(row - row_, TextScreen::kRows)), stdout);
  row_ = row;
  line_open_ = false;
}

void StdoutCopy::new_screen() {
  end_line();
  row_ = 0;
}

void StdoutCopy::end() { end_line(); }

void StdoutCopy::end_line() {
  if (shaped_ && line_open_) std::fputc('\n', stdout);
  line_open_ = false;
}

}  // namespace korvelin
