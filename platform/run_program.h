// A program's run once its options are read: for run_program, and for the page, which reads
// the options from its address instead of a command line.
//
// Depends on: host/options.h.
#pragma once

#include "platform/host/options.h"

namespace korvelin {

// Prints the outcome's message and returns its status when it does not run; otherwise runs
// program_main on a fresh machine and returns the program's exit status.
int run_with_options(const char* name, OptionsOutcome o, void (*program_main)());

}  // namespace korvelin
