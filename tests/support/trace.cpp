// Trace files read back for the tests; see trace.h.
#include "tests/support/trace.h"

#include <algorithm>
#include <fstream>

namespace korvelin::test {

std::vector<TraceLine> read_trace(const std::string& path) {
  std::vector<TraceLine> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    const auto a = l.find(' ');
    const auto b = l.find(' ', a + 1);
    out.push_back({l.substr(0, a), std::stol(l.substr(a + 1, b - a - 1)), b == std::string::npos ? "" : l.substr(b + 1)});
  }
  return out;
}

void PrintTo(const Call& c, std::ostream* os) { *os << c.ms << " " << c.call; }

// The program field is dropped, so calls from several programs or runs in one file could not be
// told apart afterwards.
std::vector<Call> read_calls(const std::string& path) {
  std::vector<Call> out;
  for (const TraceLine& l : read_trace(path)) out.push_back({l.ms, l.call});
  return out;
}

std::vector<std::string> calls(const std::vector<Call>& trace) {
  std::vector<std::string> out;
  for (const Call& c : trace) out.push_back(c.call);
  return out;
}

long find_call(const std::vector<Call>& trace, const std::string& call, long from) {
  // A negative from starts at 0, and one past the end finds nothing.
  for (auto i = static_cast<std::size_t>(std::max(from, 0L)); i < trace.size(); ++i) {
    if (trace[i].call == call) return static_cast<long>(i);
  }
  return -1;
}

long find_call_between(const std::vector<Call>& trace, const std::string& call, long from_ms, long to_ms) {
  // The scan goes on past times above to_ms, so the trace need not be in time order.
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].ms >= from_ms && trace[i].ms <= to_ms && trace[i].call == call) return static_cast<long>(i);
  }
  return -1;
}

long find_nth(const std::vector<Call>& trace, const std::string& call, int n) {
  long i = -1;
  for (int k = 0; k < n; ++k) {
    // Starting at -1 makes the first search begin at 0. With matches at 3 and 8 and n = 2, the
    // searches start at 0 and 4 and give 8. An n of 0 gives -1.
    i = find_call(trace, call, i + 1);
    if (i < 0) return -1;
  }
  return i;
}

int count_calls(const std::vector<Call>& trace, const std::string& call) {
  return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const Call& c) { return c.call == call; }));
}

std::vector<long> task_starts(const std::vector<Call>& trace) {
  std::vector<long> out;
  // Starts at 1 because each call is looked at with the one before it; a call between the two
  // breaks the pair.
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].call == "cleardevice" && trace[i - 1].call == "setviewport 0 0 639 479 1") out.push_back(trace[i].ms);
  }
  return out;
}

// With from = 5000 and to = 2000 this keeps the first run's calls up to and including 5000, then
// the second run's from 2001 on, so times in the result can step back.
std::vector<Call> seeked_calls(const std::vector<Call>& before, const std::vector<Call>& after, long from, long to) {
  std::vector<Call> out;
  for (const Call& c : before) {
    if (c.ms <= from) out.push_back(c);
  }
  for (const Call& c : after) {
    if (c.ms > to) out.push_back(c);
  }
  return out;
}

}  // namespace korvelin::test
