// The control strip: one line of state and keys along the bottom of the picture, and the
// host help as a box in the middle, in font 0 on a translucent dark ground.
#include "platform/host/strip.h"

#include "platform/graphics/fonts.h"
#include "platform/host/controls.h"

namespace korvelin {

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kLine = 12;  // an 8x8 glyph and its spacing
constexpr std::uint32_t kGround = 0xC0000000u, kInk = 0xFFFFFFFFu, kAccent = 0xFFFFFF55u;

void fill(Overlay& o, int left, int top, int right, int bottom, std::uint32_t colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) o.argb[static_cast<std::size_t>(y * kWidth + x)] = colour;
  }
}

void text(Overlay& o, int x, int y, const std::string& s, std::uint32_t colour) {
  for (char ch : s) {
    if (x + 8 > kWidth) return;
    const auto glyph = bitmap_glyph(static_cast<std::uint8_t>(ch));
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx))
          o.argb[static_cast<std::size_t>((y + gy) * kWidth + x + gx)] = colour;
      }
    }
    x += 8;
  }
}

const std::vector<std::string>& help_lines() {
  static const std::vector<std::string> lines = {
      "Host keys (the lesson never sees them)",
      "",
      "Alt+P, Alt+Pause    pause / resume",
      "Ctrl+F11, Ctrl+F12  slower / faster (x0.25 .. x4)",
      "Alt+Right           next page",
      "Alt+Left            previous page",
      "Alt+Home            start of this task",
      "Alt+1, Alt+2, Alt+3 start of task 1, 2, 3",
      "Ctrl+F5             screenshot (PNG)",
      "Ctrl+Alt+F5         start / stop a GIF",
      "Alt+Enter           full screen",
      "F1                  this help (while the strip shows)",
      "Esc                 hide (while the strip shows)",
  };
  return lines;
}

}  // namespace

std::string strip_text(const StripState& s) {
  std::string t = s.paused ? "PAUSED" : "PLAY";
  t.append(" ").append(speed_name(s.speed));
  t.append("  page ").append(std::to_string(s.page)).append("  task ").append(std::to_string(s.task));
  if (s.recording) t += "  REC";
  t += "  Alt+P pause  Alt+</> page  F1 keys";
  return t;
}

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
    fill(o, 60, top, kWidth - 61, top + height - 1, kGround);
    int y = top + 8;
    for (const std::string& line : lines) {
      text(o, 72, y, line, y == top + 8 ? kAccent : kInk);
      y += kLine;
    }
  }
  return o;
}

}  // namespace korvelin
