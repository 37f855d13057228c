// The control strip: one line of state and keys along the bottom of the picture, and the
// host help as a box in the middle, in font 0 on a translucent dark ground. The texts are in
// Russian, the package's language; the window and the page lay the same overlay over their
// picture.
#include "platform/host/strip.h"

#include <algorithm>

#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "platform/host/controls.h"
#include "platform/host/pc_keys.h"

namespace korvelin {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLine = 12;  // an 8x8 glyph and its spacing
constexpr std::uint32_t kGround = 0xC0000000u, kInk = 0xFFFFFFFFu, kAccent = 0xFFFFFF55u;
constexpr int kHelpLeft = 60, kHelpTextLeft = 72;
constexpr int kHelpKeyColumns = 21;  // the help's column of keys, and the blanks after them

void fill(Overlay& o, int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) o.argb[static_cast<std::size_t>(y * kWidth + x)] = colour;
  }
}

void text(Overlay& o, int x, int y, std::string_view utf8, std::uint32_t colour) {
  for (char ch : cp866_from_utf8(utf8)) {
    if (x + 8 > kWidth) return;
    const std::uint8_t* glyph = bitmap_glyph(static_cast<std::uint8_t>(ch)).data();
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (glyph[gy] & (0x80 >> gx)) o.argb[static_cast<std::size_t>((y + gy) * kWidth + x + gx)] = colour;
      }
    }
    x += 8;
  }
}

}  // namespace

const std::vector<std::string>& help_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> l = {"Клавиши учителя (программа их не видит)", ""};
    for (const KeyLine& k : key_lines(KeyList::teacher)) {
      std::string line = k.label;
      line.append(static_cast<std::size_t>(std::max(2, kHelpKeyColumns - text_columns(line))), ' ');
      l.push_back(line.append(k.help));
    }
    return l;
  }();
  return lines;
}

std::string strip_text(const StripState& s) {
  std::string t = s.paused ? "ПАУЗА" : "ИДЕТ";
  t.append(" ").append(speed_name(s.speed));
  t.append("  стр. ").append(std::to_string(s.page)).append("  задача ").append(std::to_string(s.task));
  if (s.recording) t += "  ЗАПИСЬ";
  switch (s.note) {
    case StripNote::none: t += "  Alt+P пауза  Alt+←/→ стр."; break;
    case StripNote::waits_for_input: t += "  ждет ввода"; break;
    case StripNote::no_such_section: t.append("  сечения ").append(std::to_string(s.note_task)).append(" еще нет"); break;
  }
  t += "  F1 клавиши";
  return t;
}

int text_columns(std::string_view utf8) { return static_cast<int>(cp866_from_utf8(utf8).size()); }

Overlay render_strip(const StripState& s) {
  Overlay o;
  o.argb.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
  const int strip_top = kHeight - kLine - 4;
  fill(o, 0, strip_top, kWidth - 1, kHeight - 1, kGround);
  text(o, 6, strip_top + 4, strip_text(s), s.paused ? kAccent : kInk);
  if (s.help) {
    const auto& lines = help_lines();
    const int height = static_cast<int>(lines.size()) * kLine + 16;
    const int top = (strip_top - height) / 2;
    fill(o, kHelpLeft, top, kWidth - 1 - kHelpLeft, top + height - 1, kGround);
    int y = top + 8;
    for (const std::string& line : lines) {
      text(o, kHelpTextLeft, y, line, y == top + 8 ? kAccent : kInk);
      y += kLine;
    }
  }
  return o;
}

}  // namespace korvelin
