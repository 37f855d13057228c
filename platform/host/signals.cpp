#include "platform/host/signals.h"

#include <signal.h>

#include <initializer_list>

namespace korvelin {

namespace {

// The one piece of state outside the machine: a signal handler may touch nothing else.
volatile sig_atomic_t g_signal = 0;

void note_signal(int sig) { g_signal = sig; }

}  // namespace

void install_signal_handlers() {
  struct sigaction sa {};
  sa.sa_handler = note_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a sleep or a wait for a child returns at once
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int pending_signal() { return g_signal; }

}  // namespace korvelin
