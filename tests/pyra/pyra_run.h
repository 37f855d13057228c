// Running the built pyra headless under the virtual clock for the program tests, and reading
// back what it left: its output, the trace's calls and the screenshots.
//
// Depends on: tests/support/run.h, platform/host/png.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pyra_test {

// One trace line: machine time and the call with its arguments ("line 331 115 435 225").
struct Call {
  long ms;
  std::string call;
};

struct Outcome {
  int status = -1;
  std::string out, err;
  std::string dir;  // screenshots and the trace file
  std::vector<Call> trace;
};

// Runs pyra --headless --fast with the key script (none when empty), screenshots and a
// trace; env adds variables to the child's environment.
Outcome run_pyra(const std::string& keys, const std::vector<std::string>& args = {"--headless", "--fast"},
             const std::vector<std::string>& env = {});

// The run without keys, made once per test program.
const Outcome& plain_run();

// A screenshot as palette indexes, 640 x 480.
struct Picture {
  std::vector<std::uint8_t> px;
  int at(int x, int y) const { return px[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]; }
  // How many pixels of colour c the rectangle (l, t)-(r, b) holds, corners included.
  int count(int c, int l, int t, int r, int b) const;
};
// Reads <dir>/<name>; fails the test (and returns a black picture) when it is missing.
Picture shot(const Outcome& r, const std::string& name);
// The screenshot of a shot event at ms.
Picture shot_at(const Outcome& r, long ms);

// Index of the first call equal to `call` at or after index from; -1 when none.
long find_call(const std::vector<Call>& trace, const std::string& call, long from = 0);
// Index of the n-th (1 = first) call equal to `call`; -1 when there are fewer.
long find_nth(const std::vector<Call>& trace, const std::string& call, int n);
// How many calls equal `call`.
int count_calls(const std::vector<Call>& trace, const std::string& call);

// The first call of the exit confirmation's box.
inline const char* const kBoxTitle = "outtextxy 178 14 ВЫХОД ИЗ ПРОГРАММЫ ?";

}  // namespace pyra_test
