// Running the built hexa headless under the virtual clock for the program tests, and
// reading back what it left: the trace's calls and the screenshots.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace hexa_test {

// One trace line: machine time and the call with its arguments ("line 270 170 370 170").
struct Call {
  long ms;
  std::string call;
  bool operator==(const Call&) const = default;
};
void PrintTo(const Call& c, std::ostream* os);

struct HexaRun {
  int status = -1;
  std::string err;
  std::string dir;           // screenshots and the trace file
  std::vector<Call> trace;
};

// Runs hexa --headless --fast with the key script, screenshots and a trace.
HexaRun run_hexa(const std::string& keys);

// The run of hexa without keys, made once per test program.
const HexaRun& plain_run();

// A screenshot as palette indexes, 640 x 480.
struct Picture {
  std::vector<std::uint8_t> px;
  int at(int x, int y) const { return px[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]; }
  bool operator==(const Picture&) const = default;
};
// Reads <dir>/<name>; fails the test (and returns an empty picture) when it is missing.
Picture shot(const HexaRun& r, const std::string& name);
// The file name in r.dir that starts with prefix ("hexa-1-end-"), or "" when none does.
std::string shot_named(const HexaRun& r, const std::string& prefix);

// The calls alone, in order.
std::vector<std::string> calls(const std::vector<Call>& trace);
// Index of the first call equal to `call` with its time in [from_ms, to_ms];
// -1 when none.
long find_call(const std::vector<Call>& trace, const std::string& call, long from_ms = 0,
               long to_ms = 1L << 40);

// The main flow's calls: the trace without the keyboard handler's (each of its runs from its
// gettextsettings to its return, the exit confirmation included).
std::vector<Call> main_flow(const std::vector<Call>& trace);
// How many times the exit confirmation opened.
int boxes(const std::vector<Call>& trace);

}  // namespace hexa_test
