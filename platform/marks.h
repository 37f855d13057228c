// Page and task marks: the machine times where a lesson's pages, drawing steps and tasks
// begin, found in the run's own call stream, or, for a program that reports its pages (a
// lesson's narration), where it says a page begins.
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
    page_shown,    // the program says that it shows a new page (lesson_page)
    other,
  };
  Kind kind = Kind::other;
  long delay_ms = 0;                // a delay's length
  bool in_handler = false;          // inside an interrupt handler (the exit box, ...)
  bool after_whole_viewport = false;  // the call just before was setviewport(0,0,639,479,1)
  bool pages_reported = false;      // the run reports its pages itself: the stream has none
};

enum class Mark { none, page, task };

// The shortest delay that is a reading pause: the pages' and steps' pauses last 500 ms and
// more; the prompt's 200 ms blinks and the cursor's 300 ms stops and 4 ms steps do not.
inline constexpr long kReadingPauseMs = 500;

// A page begins where a reading pause or a wait for a key begins outside interrupt handlers,
// or, in a run that reports its pages, where it says so; a task begins at a cleardevice right
// after the whole screen was made the clipped viewport.
Mark mark_of(const SeenCall& call);

// The marks of one timeline, in the order the run met them (so by machine time). Seeks go by
// a mark's position, not its time: a replay under the virtual clock meets the same marks at
// other times than the real clock's run did.
class Marks {
 public:
  void add(Mark kind, long ms);
  // The timeline is left: a replay meets its marks anew.
  void clear();

  // How many marks of the kind began at or before ms (the 1-based position of the one shown
  // at ms, 0 before the first).
  int number(Mark kind, long ms) const;
  // The machine time of the n-th mark of the kind (1 = first), or -1 when not met yet.
  long at(Mark kind, int n) const;
  // How many marks of the kind the run has met.
  int count(Mark kind) const;

 private:
  const std::vector<long>& of(Mark kind) const { return kind == Mark::task ? tasks_ : pages_; }
  std::vector<long> pages_, tasks_;
};

}  // namespace korvelin
