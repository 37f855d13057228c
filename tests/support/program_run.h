// Running a built program for its tests, headless under the virtual clock by default, with
// screenshots and a trace, and reading back what it left: its output, the calls of the
// trace and the screenshots as pictures.
//
// Depends on: run.h, trace.h, picture.h.
#pragma once

#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/trace.h"

namespace korvelin::test {

struct ProgramRun {
  std::string program;       // "hexa"
  int status = -1;
  std::string out, err;
  std::string dir;           // screenshots and the trace file
  std::vector<Call> trace;
};

// Runs the built program with args, --shots and --trace into a fresh folder and the key
// script (none when empty); env adds variables to the child's environment.
ProgramRun run_traced(const std::string& program, const std::string& keys,
                      const std::vector<std::string>& args = {"--headless", "--fast"},
                      const std::vector<std::string>& env = {});

// The screenshot <name> of the run; fails the test when it is missing.
Picture shot(const ProgramRun& r, const std::string& name);
// The screenshot of a shot event at ms of the run's first start.
Picture shot_at(const ProgramRun& r, long ms);
// The name of the run's screenshot that starts with prefix ("hexa-1-end-"), or "".
std::string shot_named(const ProgramRun& r, const std::string& prefix);
// The page marks of a run made with --shots-at pages, from its page screenshots' names, in
// order.
std::vector<long> page_marks(const ProgramRun& r);

}  // namespace korvelin::test
