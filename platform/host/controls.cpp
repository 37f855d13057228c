// The host controls' speed steps and their key script names.
//
// Depends on: controls.h.
#include "platform/host/controls.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

namespace korvelin {

namespace {

// The whole text must be the number: from_chars stops at the first character that doesn't fit, so
// "12x" leaves end short and is refused, as are a leading space or plus sign. It does read a minus
// sign, hence the test for v below 0, and a number too large for long comes back as an error in
// ec.
std::optional<long> whole_ms(std::string_view s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > kLongestMs) return std::nullopt;
  return v;
}

struct Named {
  std::string_view name;
  HostAction action;
};

// Read in both directions, by name in parse_host_event and by action in host_event_name, so names
// and actions must both stay unique. Seek, hold and speed are absent because their value comes
// from the script's text.
constexpr Named kNamed[] = {
    {"pause", {HostKey::pause, 0}},     {"slower", {HostKey::slower, 0}},
    {"faster", {HostKey::faster, 0}},   {"next", {HostKey::next, 0}},
    {"previous", {HostKey::previous, 0}}, {"task-start", {HostKey::task_start, 0}},
    {"task1", {HostKey::task, 1}},      {"task2", {HostKey::task, 2}},
    {"task3", {HostKey::task, 3}},      {"screenshot", {HostKey::screenshot, 0}},
    {"record", {HostKey::record, 0}},   {"help", {HostKey::help, 0}},
    {"hide", {HostKey::hide, 0}},
};

// Runs parallel to kSpeedSteps: both must have the same length and order, since an index found in
// one is used in the other.
constexpr std::string_view kSpeedNames[] = {"x0.25", "x0.5", "x1", "x2", "x4"};

}  // namespace

int slower_speed(int quarters) {
  const int* s = std::find(std::begin(kSpeedSteps), std::end(kSpeedSteps), quarters);
  // A speed that is no step gives the lowest one: 4 becomes 2, 1 stays 1, and 3 becomes 1.
  return s == std::begin(kSpeedSteps) || s == std::end(kSpeedSteps) ? kSpeedSteps[0] : *(s - 1);
}

int faster_speed(int quarters) {
  const int* s = std::find(std::begin(kSpeedSteps), std::end(kSpeedSteps), quarters);
  // Here a speed that is no step gives the highest one, so 3 becomes 16.
  return s == std::end(kSpeedSteps) || s + 1 == std::end(kSpeedSteps) ? *(std::end(kSpeedSteps) - 1) : *(s + 1);
}

std::optional<int> parse_speed(std::string_view text) {
  for (std::size_t i = 0; i < std::size(kSpeedNames); ++i) {
    // The names' leading x is cut off before comparing: "0.5" matches "x0.5" at index 1 and gives
    // 2 quarters. The spelling must be exact, so "0.50" is refused.
    if (kSpeedNames[i].substr(1) == text) return kSpeedSteps[i];
  }
  return std::nullopt;
}

std::string_view speed_name(int quarters) {
  for (std::size_t i = 0; i < std::size(kSpeedSteps); ++i) {
    if (kSpeedSteps[i] == quarters) return kSpeedNames[i];
  }
  return "x?";
}

bool valid_host_action(const HostAction& a) {
  switch (a.key) {
    case HostKey::speed: return std::find(std::begin(kSpeedSteps), std::end(kSpeedSteps), a.value) != std::end(kSpeedSteps);
    case HostKey::task: return a.value >= 1 && a.value <= 3;
    case HostKey::seek:
    case HostKey::hold: return a.value >= 0 && a.value <= kLongestMs;
    // The keys from here on carry no value, and whatever a.value holds is let through.
    case HostKey::pause:
    case HostKey::slower:
    case HostKey::faster:
    case HostKey::next:
    case HostKey::previous:
    case HostKey::task_start:
    case HostKey::screenshot:
    case HostKey::record:
    case HostKey::help:
    case HostKey::hide: return true;
  }
  return false;  // a number that names no key
}

std::optional<HostAction> parse_host_event(std::string_view what, std::string* why) {
  // Cleared first, so that an empty why after nullopt reliably means the text is no host event.
  why->clear();
  const std::size_t colon = what.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = what.substr(0, colon), arg = what.substr(colon + 1);
  if (kind == "seek" || kind == "hold") {
    std::optional<long> ms = whole_ms(arg);
    if (!ms) {
      *why = std::string(kind).append(" needs a number of milliseconds from 0 to ").append(std::to_string(kLongestMs));
      return std::nullopt;
    }
    return HostAction{kind == "seek" ? HostKey::seek : HostKey::hold, *ms};
  }
  if (kind == "speed") {
    std::optional<int> q = parse_speed(arg);
    if (!q) {
      *why = "speed must be 0.25, 0.5, 1, 2 or 4";
      return std::nullopt;
    }
    return HostAction{HostKey::speed, *q};
  }
  if (kind == "host") {
    for (const Named& n : kNamed) {
      if (n.name == arg) return n.action;
    }
    *why = std::string("unknown host key \"").append(arg).append("\"");
    return std::nullopt;
  }
  return std::nullopt;
}

std::string_view host_event_name(const HostAction& a) {
  for (const Named& n : kNamed) {
    // The value is compared too: task with 2 gives "task2", while pause with 1 finds no name.
    if (n.action == a) return n.name;
  }
  return {};
}

}  // namespace korvelin
