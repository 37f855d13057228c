// SIGINT, SIGTERM and SIGHUP end a program cleanly: the handler only notes the signal, and
// the machine ends the run at its next interrupt point or wait, with status 128 + signal.
#pragma once

namespace korvelin {

void install_signal_handlers();
// The signal that asks the program to end, or 0.
int pending_signal();

}  // namespace korvelin
