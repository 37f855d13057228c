// The teacher's controls: what a host key asks of the machine, the speed steps, and the
// names the key script and the help text use for them. Host controls never reach the PC.
//
// Depends on: nothing but the standard library.
#pragma once

#include <optional>
#include <string_view>

namespace korvelin {

enum class HostKey {
  pause,       // Alt+Pause, Alt+P: hold or resume machine time
  slower,      // Ctrl+F11
  faster,      // Ctrl+F12
  next,        // Alt+Right: the next page mark
  previous,    // Alt+Left: the page before the current one
  task_start,  // Alt+Home: the start of the current task
  task,        // Alt+1/2/3: the start of task `value`
  seek,        // the key script's seek: machine time `value`
  hold,        // the key script's pause held for `value` ms of wall time
  speed,       // the key script's speed: `value` quarters
  screenshot,  // Ctrl+F5
  record,      // Ctrl+Shift+F5 (Ctrl+Alt+F5 where the desktop lets it through): start or stop a GIF
  help,        // F1 while the strip shows
  hide,        // Esc while the strip or the help shows
};

struct HostAction {
  HostKey key = HostKey::pause;
  long value = 0;
  bool operator==(const HostAction&) const = default;
};

// A day of machine time: the latest --start, key script event, seek target or hold there is
// (so that no sum of them overflows, and no script holds a run for ever).
inline constexpr long kLongestMs = 24L * 60 * 60 * 1000;

// Speeds are whole quarters: x0.25 x0.5 x1 x2 x4.
inline constexpr int kSpeedSteps[] = {1, 2, 4, 8, 16};
inline constexpr int kNormalSpeed = 4;
// The step below or above `quarters`, staying at the ends.
int slower_speed(int quarters);
int faster_speed(int quarters);
// "0.25", "0.5", "1", "2", "4" as quarters; nullopt for anything else.
std::optional<int> parse_speed(std::string_view text);
// "x0.25" ... "x4".
std::string_view speed_name(int quarters);

// Whether an action is one the host keys or the key script can give: a known key, a speed
// step, a task 1-3, a seek or hold of at most a day. What comes from outside the process (the
// launcher's channel) is checked with it.
bool valid_host_action(const HostAction& a);

// A key script's host event, WHAT after "MS:": seek:MS, hold:MS, speed:X or host:NAME
// (pause, slower, faster, next, previous, task-start, task1..task3, screenshot, record, help,
// hide). nullopt with why set when WHAT starts like one but is bad; nullopt with why empty
// when WHAT is not a host event at all.
std::optional<HostAction> parse_host_event(std::string_view what, std::string* why);
// The NAME of host:NAME that gives `a`; empty for an action no such name gives.
std::string_view host_event_name(const HostAction& a);

}  // namespace korvelin
