// The cube program's runs for its tests (headless under the virtual clock, see
// tests/support/program_run.h) and what only its trace has: the main flow without the
// keyboard handler's calls, and the exit confirmation's openings.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace hexa_test {

using namespace korvelin::test;

// Runs hexa --headless --fast with the key script, screenshots and a trace.
inline ProgramRun run_hexa(const std::string& keys) { return run_traced("hexa", keys); }

// The run of hexa without keys, made once per test program.
const ProgramRun& plain_run();

// The main flow's calls: the trace without the keyboard handler's (each of its runs from its
// gettextsettings to its return, the exit confirmation included).
std::vector<Call> main_flow(const std::vector<Call>& trace);
// How many times the exit confirmation opened.
int boxes(const std::vector<Call>& trace);

}  // namespace hexa_test
