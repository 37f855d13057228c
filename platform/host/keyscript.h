// The key script: scripted key events for tests and recordings.
//
// Events separated by blanks: [PROGRAM[#RUN]@]MS:WHAT. MS is machine time of that program's
// run. WHAT is a key (c, y, n, x, enter, esc, space, left, right, up, down, f1..f12, ctrl,
// rctrl, shift, alt, break, pause, backspace, the letters and digits; a key alone is its
// press and release), a chord ctrl+c (presses in order, releases in reverse), press:KEY or
// release:KEY for a single make or release code, click:X,Y for a mouse click at that screen
// pixel, shot for a screenshot, or a host control (seek:MS, hold:MS, speed:X, host:NAME; see
// controls.h). The events after a seek are on the timeline that the seek starts: they are
// taken in the order written, each when machine time reaches it; those written before a seek
// with a time after it never come.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/controls.h"

namespace korvelin {

struct ScriptEvent {
  long ms = 0;                        // machine time of the run at which it happens
  bool shot = false;                  // a screenshot instead of keys
  bool click = false;                 // a left mouse click at (x, y) instead of keys
  int x = 0, y = 0;                   // the click's screen pixel
  std::optional<HostAction> host;     // a host control instead of keys
  bool turn = false;                  // kept input only: a lesson's waiting page turned by a seek
  std::vector<std::uint8_t> codes;    // scan codes (set 1, E0/E1 prefixes included), in order
};

struct KeyScript {
  std::vector<ScriptEvent> events;    // this run's events, by time between seeks (stable)
  std::string error;                  // non-empty: one line naming the bad event
};

// Parses the whole script (every event is checked, whoever it belongs to) and keeps the
// events of run `run` of program `program`. Events without a program prefix belong to the
// program that was started with the script: kept only when `top` is true.
KeyScript parse_key_script(std::string_view text, std::string_view program, int run, bool top);

}  // namespace korvelin
