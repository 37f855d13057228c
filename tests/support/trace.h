// A trace file read back for the tests: one line per platform call,
// "<program>#<run> <ms> <call> <args...>", and ways of finding calls in it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korvelin::test {

// One line of a trace file as it stands.
struct TraceLine {
  std::string program;  // "hexa#1"
  long ms = 0;
  std::string call;     // with its arguments: "line 270 170 370 170"
};
// Every line of the file at path; none when there is no such file.
std::vector<TraceLine> read_trace(const std::string& path);

// One call of a single program's run: machine time and the call with its arguments.
struct Call {
  long ms;
  std::string call;
  bool operator==(const Call&) const = default;
};
void PrintTo(const Call& c, std::ostream* os);
// The calls of the trace file at path, in order.
std::vector<Call> read_calls(const std::string& path);

// The calls alone, in order.
std::vector<std::string> calls(const std::vector<Call>& trace);
// Index of the first call equal to `call` at or after index from; -1 when none.
long find_call(const std::vector<Call>& trace, const std::string& call, long from = 0);
// Index of the first call equal to `call` with its time in [from_ms, to_ms]; -1 when none.
long find_call_between(const std::vector<Call>& trace, const std::string& call, long from_ms, long to_ms);
// Index of the n-th (1 = first) call equal to `call`; -1 when there are fewer.
long find_nth(const std::vector<Call>& trace, const std::string& call, int n);
// How many calls equal `call`.
int count_calls(const std::vector<Call>& trace, const std::string& call);

// The machine times at which the run's tasks start: each cleardevice right after the whole
// screen became the clipped viewport.
std::vector<long> task_starts(const std::vector<Call>& trace);
// The calls a run that seeks at `from` to `to`, back or forward, traces: the calls of the run
// before, up to the seek, then those of the run after, after the target (those at the
// target come before the wait that the replay ends in).
std::vector<Call> seeked_calls(const std::vector<Call>& before, const std::vector<Call>& after, long from, long to);

}  // namespace korvelin::test
