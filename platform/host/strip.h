// The control strip and the host help: drawn by the host over the window's picture while
// shown, never into the PC's screen (so never into screenshots or recordings).
//
// Depends on: graphics/fonts.h (font 0's glyphs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin {

struct StripState {
  bool visible = false;
  bool help = false;      // the list of host keys
  bool paused = false;
  int speed = 4;          // quarters
  int page = 0, task = 0; // positions at the time shown, 0 before the first
  bool recording = false; // a GIF started with Ctrl+Alt+F5 is being written
  bool operator==(const StripState&) const = default;
};

// A 640x480 ARGB picture laid over the screen (alpha 0: the screen shows through); empty
// when nothing is laid over it.
struct Overlay {
  std::vector<std::uint32_t> argb;
};

// The strip's text line, as it is drawn.
std::string strip_text(const StripState& s);
// The strip along the bottom, and the host help's box above it when asked for.
Overlay render_strip(const StripState& s);

}  // namespace korvelin
