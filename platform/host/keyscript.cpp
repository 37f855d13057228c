// The key script's parser: key names to PC scan codes (set 1) and the events of one run.
//
// Depends on: pc_keys.h (the keys' names and codes).
#include "platform/host/keyscript.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "platform/host/pc_keys.h"

namespace korvelin {

namespace {

constexpr std::uint8_t kE0 = 0xE0;
constexpr std::uint8_t kRelease = 0x80;

struct KeyCodes {
  std::vector<std::uint8_t> press;
  std::vector<std::uint8_t> release;  // empty for Pause
};

// The keys by their names in the key table; "break" is Ctrl+Pause's E0 46 without the Ctrl.
std::optional<KeyCodes> key_codes(std::string_view name) {
  if (name == "break") {
    const auto* b = std::begin(kCtrlBreakCodes);
    return KeyCodes{{b, b + 2}, {b + 2, b + 4}};
  }
  for (const PcKey& k : kPcKeys) {
    if (k.script.empty() || k.script != name) continue;
    // Pause sends its whole sequence on the press and nothing on the release.
    if (k.make == 0) return KeyCodes{{std::begin(kPauseCodes), std::end(kPauseCodes)}, {}};
    const auto up = static_cast<std::uint8_t>(k.make | kRelease);
    if (k.e0) return KeyCodes{{kE0, k.make}, {kE0, up}};
    return KeyCodes{{k.make}, {up}};
  }
  return std::nullopt;
}

std::optional<long> parse_number(std::string_view s) {
  long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

// A click's "X,Y": a pixel of the 640x480 screen.
std::string parse_click(std::string_view at, ScriptEvent* e) {
  const std::size_t comma = at.find(',');
  if (comma == std::string_view::npos) return "a click needs X,Y";
  std::optional<long> x = parse_number(at.substr(0, comma));
  std::optional<long> y = parse_number(at.substr(comma + 1));
  if (!x || !y || *x > 639 || *y > 479) return "a click's X,Y must be a pixel of the 640x480 screen";
  e->click = true;
  e->x = static_cast<int>(*x);
  e->y = static_cast<int>(*y);
  return {};
}

// Who an event belongs to, from its optional PROGRAM[#RUN]@ prefix.
struct Owner {
  std::string_view program;  // empty: the program started with the script
  long run = 0;              // 0: every run
};

// One event's codes from its WHAT part, or why it is bad.
std::string parse_what(std::string_view what, ScriptEvent* e) {
  if (what.empty()) return "nothing after ':'";
  if (what == "shot") {
    e->shot = true;
    return {};
  }
  if (what.substr(0, 6) == "click:") return parse_click(what.substr(6), e);
  std::string why;
  if (std::optional<HostAction> a = parse_host_event(what, &why)) {
    e->host = *a;
    return {};
  }
  if (!why.empty()) return why;
  for (std::string_view kind : {"press:", "release:"}) {
    if (what.substr(0, kind.size()) != kind) continue;
    std::string_view name = what.substr(kind.size());
    std::optional<KeyCodes> k = key_codes(name);
    if (!k) return std::string("unknown key \"").append(name).append("\"");
    e->codes = kind == "press:" ? k->press : k->release;
    if (e->codes.empty()) return std::string("\"").append(name).append("\" has no release code");
    return {};
  }
  // A chord: presses in order, releases in reverse.
  std::vector<KeyCodes> chord;
  for (std::size_t start = 0;;) {
    std::size_t plus = what.find('+', start);
    std::string_view name = what.substr(start, plus == std::string_view::npos ? plus : plus - start);
    if (name.empty()) return "a key is missing around '+'";
    std::optional<KeyCodes> k = key_codes(name);
    if (!k) return std::string("unknown key \"").append(name).append("\"");
    chord.push_back(std::move(*k));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  for (const KeyCodes& k : chord) e->codes.insert(e->codes.end(), k.press.begin(), k.press.end());
  for (auto k = chord.rbegin(); k != chord.rend(); ++k)
    e->codes.insert(e->codes.end(), k->release.begin(), k->release.end());
  return {};
}

// One event: its owner and the event itself, or why it is bad.
std::string parse_event(std::string_view text, Owner* owner, ScriptEvent* e) {
  std::string_view rest = text;
  if (std::size_t at = rest.find('@'); at != std::string_view::npos) {
    std::string_view prefix = rest.substr(0, at);
    rest = rest.substr(at + 1);
    if (std::size_t hash = prefix.find('#'); hash != std::string_view::npos) {
      std::optional<long> run = parse_number(prefix.substr(hash + 1));
      if (!run || *run < 1) return "the run after '#' must be a positive number";
      owner->run = *run;
      prefix = prefix.substr(0, hash);
    }
    if (prefix.empty()) return "the program before '@' is missing";
    owner->program = prefix;
  }
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return "expected MS:WHAT";
  std::optional<long> ms = parse_number(rest.substr(0, colon));
  if (!ms || *ms > kLongestMs)
    return "the time before ':' must be a number of milliseconds from 0 to " + std::to_string(kLongestMs);
  e->ms = *ms;
  return parse_what(rest.substr(colon + 1), e);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

KeyScript parse_key_script(std::string_view text, std::string_view program, int run, bool top) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_blank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !is_blank(text[end])) ++end;
    std::string_view word = text.substr(i, end - i);
    i = end;
    Owner owner;
    ScriptEvent e;
    if (std::string why = parse_event(word, &owner, &e); !why.empty()) {
      script.events.clear();
      script.error = std::string("key script event \"").append(word).append("\": ").append(why);
      return script;
    }
    const bool mine = owner.program.empty()
                          ? top
                          : owner.program == program && (owner.run == 0 || owner.run == run);
    if (mine) script.events.push_back(std::move(e));
  }
  // Each stretch up to and including a seek is taken by time; what it holds after the seek's
  // time never comes (the seek leaves that timeline); what follows a seek starts a timeline
  // of its own.
  auto by_time = [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; };
  std::vector<ScriptEvent> ordered, stretch;
  for (ScriptEvent& e : script.events) {
    const bool seek = e.host && e.host->key == HostKey::seek;
    const long seek_ms = e.ms;
    stretch.push_back(std::move(e));
    if (!seek) continue;
    std::stable_sort(stretch.begin(), stretch.end(), by_time);
    for (ScriptEvent& kept : stretch) {
      if (kept.ms > seek_ms) break;
      const bool the_seek = kept.host && kept.host->key == HostKey::seek && kept.ms == seek_ms;
      ordered.push_back(std::move(kept));
      if (the_seek) break;
    }
    stretch.clear();
  }
  std::stable_sort(stretch.begin(), stretch.end(), by_time);
  for (ScriptEvent& e : stretch) ordered.push_back(std::move(e));
  script.events = std::move(ordered);
  return script;
}

}  // namespace korvelin
