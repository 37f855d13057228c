// A run's trace split into the program's main flow and its exit confirmations: the calls of
// every keyboard-handler run (the figure programs' newint with its box) or every Ctrl+C
// poll's branch (the launcher's ctrl_c with its box) are taken out, so that the main flow of
// a run with keys can be compared with that of a run without.
//
// Depends on: tests/support/trace.h.
#pragma once

#include <string>
#include <vector>

#include "tests/support/trace.h"

namespace harden {

using korvelin::test::Call;

// One exit confirmation seen in the trace.
struct Box {
  long up_ms = 0;        // when it was drawn (its getimage)
  long answered_ms = 0;  // when the answer was read
  char answer = 0;       // 'N' or 'Y'
};

struct Flow {
  std::vector<Call> main;   // the main flow; the values that pokeb copies from the BIOS data
                            // area (which keys change: the ring's head, the shift flags) blanked
  std::vector<Box> boxes;
  int handler_runs = 0;     // keyboard-handler runs or Ctrl+C polls taken out
  std::string error;        // where the trace did not have the expected shape; empty if it did
};

// How a figure program's keyboard handler shows in the trace.
struct HandlerShape {
  std::vector<std::string> entry;  // its calls before the read of port 60h
  bool ack = false;                // each read of port 60h is acknowledged on port 61h
  std::string hold_on, hold_off;   // how the box holds the keyboard while it polls
};
extern const HandlerShape kHexaHandler, kPyraHandler;

Flow figure_flow(const std::vector<Call>& trace, const HandlerShape& shape);
Flow launcher_flow(const std::vector<Call>& trace);

}  // namespace harden
