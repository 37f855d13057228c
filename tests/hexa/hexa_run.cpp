// The cube program's runs and its handler's calls in the trace; see hexa_run.h.
#include "tests/hexa/hexa_run.h"

namespace hexa_test {

const ProgramRun& plain_run() {
  static const ProgramRun r = run_hexa("");
  return r;
}

std::vector<Call> main_flow(const std::vector<Call>& trace) {
  // A run of the handler: gettextsettings, setvect 9, the read of port 60h with its
  // acknowledge (3 calls), then setvect 9 when the key is not the C of Ctrl+C; else the
  // confirmation, which ends 8 calls after it puts the screen back.
  constexpr std::size_t kPrefix = 6;
  std::vector<Call> out;
  for (std::size_t i = 0; i < trace.size();) {
    if (trace[i].call != "gettextsettings") {
      out.push_back(trace[i++]);
      continue;
    }
    i += kPrefix;
    if (i < trace.size() && trace[i].call == "setvect 9") {
      ++i;
      continue;
    }
    while (i < trace.size() && trace[i].call != "putimage 168 4 0") ++i;
    i += 9;
  }
  return out;
}

int boxes(const std::vector<Call>& trace) { return count_calls(trace, "getimage 168 4 482 72"); }

}  // namespace hexa_test
