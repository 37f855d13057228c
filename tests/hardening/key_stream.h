// Hostile key streams for the hardening tests: random key events (every key alone, chords,
// single makes and releases, a held Ctrl's repeats, Ctrl+C and Ctrl+Break, Pause), key
// scripts built from them, and a program run with such a script, its trace split into the
// main flow and the boxes.
//
// Depends on: main_flow.h, process.h, tests/support (run, picture, trace).
#pragma once

#include <random>
#include <string>
#include <vector>

#include "tests/hardening/main_flow.h"
#include "tests/support/picture.h"

namespace harden {

// What a random event may hold besides the hostile keys; never a Y.
struct Pick {
  bool answers = true;  // N pressed (not inside a box whose answer the test times)
  bool pause = true;    // Pause (the launcher's Pause swallows the next key: a timed answer)
  bool breaks = true;   // Break (with Ctrl it empties the type-ahead buffer: a Ctrl+C typed)
};
// One random hostile event; a held Ctrl's repeats come as several.
std::vector<std::string> hostile(std::mt19937& rng, Pick pick);

// A key script: events at machine times, in the order they were added within a millisecond.
class Script {
 public:
  void add(long ms, const std::string& what);
  void add(long ms, const std::vector<std::string>& whats);
  std::string text() const;
  long keys() const { return keys_; }  // key events, shots not counted

 private:
  struct Event {
    long ms;
    std::string what;
  };
  std::vector<Event> events_;
  long keys_ = 0;
};

// A box whose answer and screen the test checks: its Ctrl+C and its answer.
struct Checked {
  long c_ms = 0;
  long answer_ms = 0;
};

// A run of a program headless under the virtual clock, with screenshots and a trace.
struct Outcome {
  std::string program;
  int status = -1;
  std::string err;
  std::string dir;
  std::vector<Call> trace;  // every call
  Flow flow;
  // The screenshot of the shot event at ms.
  korvelin::test::Picture shot(long ms) const;
};

// How many of the calls size an image buffer (imagesize): a program that reserves its
// buffers in advance sizes none while a box is up.
long buffers_sized(const std::vector<Call>& calls);

// Runs the executable at path (the program `program`: hexa, pyra or demo) with the key
// script and extra arguments; a run that does not end within 30 s fails the test.
Outcome run_stream(const std::string& path, const std::string& program, const std::string& keys,
                   const std::vector<std::string>& extra = {});

}  // namespace harden
