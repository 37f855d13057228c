// What a run leaves behind, checked whole after any end: every screenshot decodes, each run
// has its end screenshot and a recording that decodes, no half-written file is left, and
// every trace line is complete.
//
// Depends on: platform/host/png.h, tests/support/gif.h, GoogleTest.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace harden {

struct RunOutputs {
  std::string shots;   // --shots folder
  std::string record;  // --record folder
  std::string trace;   // --trace file
};

// Checks the outputs of the program runs named "<program>-<run>" ("demo-1", "hexa-1"),
// failing the test for anything missing, broken or left over. Returns, per run, the machine
// time of its end screenshot (-1 when it has none).
std::map<std::string, long> expect_whole_outputs(const RunOutputs& o, const std::vector<std::string>& runs);

}  // namespace harden
