// A program's run from its main: options, the machine, the old main, a clean end.
#include "platform/run_program.h"

#include <cstdio>

#include "korvelin/program.h"
#include "platform/host/signals.h"
#include "platform/machine.h"

namespace korvelin {

int run_with_options(const char* name, OptionsOutcome o, void (*program_main)()) {
  if (!o.run) {
    std::fputs(o.message.c_str(), o.status == 0 ? stdout : stderr);
    if (!o.message.empty() && o.message.back() != '\n') std::fputc('\n', o.status == 0 ? stdout : stderr);
    return o.status;
  }
  install_signal_handlers();
  std::unique_ptr<Machine> m = start_machine(name, std::move(o.opts));
  int status = 0;
  for (bool again = true; again;) {
    again = false;
    try {
      program_main();
    } catch (const ProgramExit& e) {
      status = e.status;
    } catch (const ProgramRestart&) {
      // A seek back: the program's main sets its globals to their first values itself.
      m->restart();
      again = true;
    }
  }
  m->finish();
  stop_machine(std::move(m));
  return status;
}

int run_program(const char* name, int argc, char** argv, void (*program_main)(), points_judge judge) {
  return run_with_options(name, read_run_options(name, argc, argv, judge), program_main);
}

}  // namespace korvelin
