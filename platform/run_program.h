// A program's run once its options are read: for run_program, and for the page, which reads
// the options from its address instead of a command line.
//
// Depends on: korvelin/program.h, host/options.h.
#pragma once

#include "korvelin/program.h"
#include "platform/host/options.h"

namespace korvelin {

// Prints the outcome's message and returns its status when it does not run; otherwise runs
// the program's main on a fresh machine and returns its exit status. The program's start
// has run already.
int run_with_options(const program_entry& program, OptionsOutcome o);

}  // namespace korvelin
