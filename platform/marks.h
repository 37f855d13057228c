// Page and task marks: the machine times where a lesson's pages, drawing steps and tasks
// begin, found in the run's own call stream (the programs make no call for them).
//
// Depends on: nothing but the standard library.
#pragma once

#include <vector>

namespace korvelin {

// What the machine saw of one platform call.
struct SeenCall {
  enum class Kind {
    delay,         // delay(ms)
    cleardevice,   // cleardevice()
    polling_loop,  // the second empty key poll in a row: a loop that waits for a key
    other,
  };
  Kind kind = Kind::other;
  long delay_ms = 0;                // a delay's length
  bool in_handler = false;          // inside an interrupt handler (the exit box, ...)
  bool after_whole_viewport = false;  // the call just before was setviewport(0,0,639,479,1)
};

enum class Mark { none, page, task };

// The shortest delay that is a reading pause: the pages' and steps' pauses last 500 ms and
// more; the prompt's 200 ms blinks and the cursor's 300 ms stops and 4 ms steps do not.
inline constexpr long kReadingPauseMs = 500;

// A page begins where a reading pause or a wait for a key begins outside interrupt handlers;
// a task begins at a cleardevice right after the whole screen was made the clipped viewport.
Mark mark_of(const SeenCall& call);

// The marks of one run, by machine time.
class Marks {
 public:
  void add(Mark kind, long ms);
  // Drops the marks after ms: the run goes on from there anew.
  void forget_after(long ms);

  // The page before the one shown at ms, or 0 (the start) when there is none.
  long previous_page(long ms) const;
  // The start of the task shown at ms, or 0.
  long task_start(long ms) const;
  // The start of task n (1 = first), or -1 when not reached yet.
  long task(int n) const;
  // How many pages and tasks began at or before ms (1-based positions, 0 before the first).
  int page_number(long ms) const;
  int task_number(long ms) const;

 private:
  std::vector<long> pages_, tasks_;
};

}  // namespace korvelin
