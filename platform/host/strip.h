// The control strip and the host help: drawn by the host over the window's picture while
// shown, never into the PC's screen (so never into screenshots or recordings).
//
// Depends on: graphics/fonts.h (font 0's glyphs), pc_keys.h (the keys the help names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// Why the last host key did not go where it asked: a replay forward that met a wait only
// the user can end, or a lesson's section that the pupil has not made.
enum class StripNote { none, waits_for_input, no_such_section };

struct StripState {
  bool visible = false;
  bool help = false;      // the list of host keys
  bool paused = false;
  int speed = 4;          // quarters
  int page = 0, task = 0; // positions at the time shown, 0 before the first
  bool recording = false; // a GIF started with Ctrl+Shift+F5 is being written
  StripNote note = StripNote::none;
  int note_task = 0;      // the section a no_such_section note names
  bool operator==(const StripState&) const = default;
};

// A 640x480 ARGB picture laid over the screen (alpha 0: the screen shows through); empty
// when nothing is laid over it.
struct Overlay {
  std::vector<std::uint32_t> argb;
};

// The strip's text line, in UTF-8, as it is drawn.
std::string strip_text(const StripState& s);
// The host help's lines, in UTF-8: a title, a blank line, then a key and what it does, from
// the key table.
const std::vector<std::string>& help_lines();
// The glyphs a text takes in the strip's font (a column each).
int text_columns(std::string_view utf8);
// The strip's and the help box's room, in columns.
inline constexpr int kStripColumns = 79, kHelpColumns = 63;
// The strip along the bottom, and the host help's box above it when asked for.
Overlay render_strip(const StripState& s);

}  // namespace korvelin
