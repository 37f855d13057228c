// A program's run from its main: options, the machine, the old main, a clean end.
#include "platform/run_program.h"

#include <cstdio>

#include "korvelin/program.h"
#include "platform/host/signals.h"
#include "platform/machine.h"

namespace korvelin {

int run_with_options(const program_entry& program, OptionsOutcome o) {
  if (!o.run) {
    std::fputs(o.message.c_str(), o.status == 0 ? stdout : stderr);
    if (!o.message.empty() && o.message.back() != '\n') std::fputc('\n', o.status == 0 ? stdout : stderr);
    return o.status;
  }
  install_signal_handlers();
  std::unique_ptr<Machine> m = start_machine(program.name, std::move(o.opts));
  int status = 0;
  for (bool again = true; again;) {
    again = false;
    try {
      program.main();
    } catch (const ProgramExit& e) {
      status = e.status;
    } catch (const ProgramRestart&) {
      // A seek back: the machine and the program's globals as a fresh run has them.
      m->restart();
      for (reset_function reset : program.resets) reset();
      again = true;
    }
  }
  m->finish();
  stop_machine(std::move(m));
  return status;
}

int run_program(const program_entry& program, int argc, char** argv) {
  if (program.start) program.start();
  return run_with_options(program, read_run_options(program.name, argc, argv, program.judge));
}

}  // namespace korvelin
