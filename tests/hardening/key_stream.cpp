// Hostile key streams and runs with them; see key_stream.h.
#include "tests/hardening/key_stream.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/hardening/process.h"
#include "tests/support/run.h"

namespace harden {

namespace {

// Draws random key events of several kinds, drawing again whenever the caller has ruled the result
// out, and gathers them with screenshot requests into a timed script that becomes one --keys
// argument. A run happens in a child process with a temporary folder for its shots and trace. The
// trace is read after the process has been waited for, then split by the launcher's rules or by a
// figure program's handler shape.
const char* const kKeys[] = {"c",    "n",    "x",     "a",    "q",     "m",    "1",    "0",    "enter",
                             "esc",  "space", "left", "right", "up",   "down",  "f1",   "f8",   "f10",
                             "f12",  "ctrl", "rctrl", "shift", "alt",  "break", "pause"};
// Places are picked evenly, so repeats raise the odds: ctrl+c holds 3 of the 20 places, ctrl+break
// 2.
const char* const kChords[] = {"ctrl+c",     "ctrl+c",       "ctrl+c",     "rctrl+c",    "ctrl+break",
                               "ctrl+break", "shift+c",      "alt+c",      "ctrl+x",     "ctrl+shift+c",
                               "ctrl+alt+c", "shift+n",      "ctrl+n",     "alt+n",      "ctrl+alt",
                               "shift+alt+x", "rctrl+break", "ctrl+pause", "shift+enter", "ctrl+y"};
// Keys pressed or released alone (a release without its make, a make never released).
const char* const kSingles[] = {"ctrl", "rctrl", "shift", "alt", "c", "n", "x", "y", "left", "break", "enter"};

// Whether the event presses key (alone, in a chord or as press:KEY).
bool presses(const std::string& what, const std::string& key) {
  // A release never counts as a press, so "release:n" passes even where answers are ruled out.
  if (what.rfind("release:", 0) == 0) return false;
  if (what.rfind("press:", 0) == 0) return what.substr(6) == key;
  for (std::size_t start = 0;;) {
    const std::size_t plus = what.find('+', start);
    // Whole parts are compared: "alt+n" presses n, "enter" does not. For the last part plus is
    // npos, and substr stops at the end.
    if (what.substr(start, plus - start) == key) return true;
    if (plus == std::string::npos) return false;
    start = plus + 1;
  }
}

}  // namespace

std::vector<std::string> hostile(std::mt19937& rng, Pick pick) {
  auto any = [&rng](const auto& table) {
    return std::string(table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(rng)]);
  };
  // A ruled-out draw is thrown away whole. Y is refused whatever the pick, so ctrl+y and press:y
  // never leave here.
  for (;;) {
    std::vector<std::string> out;
    // Of ten values, 0 to 3 give a plain key, 4 to 6 a chord, 7 and 8 a lone make or release, and
    // 9 two to six Ctrl makes without a release.
    const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
    if (kind < 4) out.push_back(any(kKeys));
    else if (kind < 7) out.push_back(any(kChords));
    else if (kind < 9) out.push_back((std::uniform_int_distribution<int>(0, 1)(rng) ? "press:" : "release:") + any(kSingles));
    else out.assign(static_cast<std::size_t>(std::uniform_int_distribution<int>(2, 6)(rng)), "press:ctrl");
    const bool bad = std::any_of(out.begin(), out.end(), [&](const std::string& w) {
      return presses(w, "y") || (!pick.answers && presses(w, "n")) || (!pick.pause && presses(w, "pause")) ||
             (!pick.breaks && presses(w, "break"));
    });
    if (!bad) return out;
  }
}

void Script::add(long ms, const std::string& what) {
  events_.push_back({ms, what});
  if (what != "shot") ++keys_;
}

void Script::add(long ms, const std::vector<std::string>& whats) {
  for (const std::string& w : whats) add(ms, w);
}

std::string Script::text() const {
  std::vector<Event> sorted = events_;
  // The sort must be stable: a burst's closing N shares its millisecond with the keys before it
  // and has to stay last. Events added as 700 x, 500 ctrl+c, 500 n come out as "500:ctrl+c 500:n
  // 700:x ".
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) { return a.ms < b.ms; });
  std::string s;
  for (const Event& e : sorted) s += std::to_string(e.ms) + ":" + e.what + " ";
  return s;
}

korvelin::test::Picture Outcome::shot(long ms) const {
  return korvelin::test::read_shot(dir + "/" + korvelin::test::shot_name(program + "-1-", ms));
}

Outcome run_stream(const std::string& path, const std::string& program, const std::string& keys,
                   const std::vector<std::string>& extra) {
  Outcome o;
  o.program = program;
  o.dir = korvelin::test::temp_dir();
  std::vector<std::string> args{"--headless", "--fast", "--shots", o.dir, "--trace", o.dir + "/trace"};
  if (!keys.empty()) args.insert(args.end(), {"--keys", keys});
  args.insert(args.end(), extra.begin(), extra.end());
  Process p(path, args);
  // A timeout fails the test without stopping here: status becomes -1 and the trace is still read.
  const std::optional<int> status = p.wait(std::chrono::seconds(30));
  EXPECT_TRUE(status.has_value()) << program << " hangs";
  o.status = status.value_or(-1);
  o.err = p.errors();
  o.trace = korvelin::test::read_calls(o.dir + "/trace");
  if (program == "demo") o.flow = launcher_flow(o.trace);
  else o.flow = figure_flow(o.trace, program == "hexa" ? kHexaHandler : kPyraHandler);
  return o;
}

long buffers_sized(const std::vector<Call>& calls) {
  return std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.call.rfind("imagesize", 0) == 0; });
}

}  // namespace harden
