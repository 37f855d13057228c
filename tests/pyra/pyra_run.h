// The tetrahedron program's runs for its tests (headless under the virtual clock, see
// tests/support/program_run.h) and the first call of its exit confirmation's box.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace pyra_test {

using namespace korvelin::test;

// Runs pyra with the key script (none when empty), screenshots and a trace; env adds
// variables to the child's environment.
inline ProgramRun run_pyra(const std::string& keys, const std::vector<std::string>& args = {"--headless", "--fast"},
                           const std::vector<std::string>& env = {}) {
  return run_traced("pyra", keys, args, env);
}

// The run without keys, made once per test program.
const ProgramRun& plain_run();

// The first call of the exit confirmation's box.
inline const char* const kBoxTitle = "outtextxy 178 14 ВЫХОД ИЗ ПРОГРАММЫ ?";

}  // namespace pyra_test
