// The run's timeline: the input the program was delivered and the ends of its children, at
// their machine times, the page and task marks met, and the replay that a seek runs over
// them. It lives on across a restart: a seek back replays it from the start.
//
// Depends on: marks.h, host/keyscript.h (the kept input is script events), clock.h (kNever).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/host/keyscript.h"
#include "platform/marks.h"

namespace korvelin {

class Timeline {
 public:
  struct ChildEnd {
    int status;
    long ms;
  };

  // What the run was delivered: kept for the replays (not while one runs, for a child).
  void keep_input(ScriptEvent e) { input_.push_back(std::move(e)); }
  void keep_child_end(int status, long ms) {
    if (!replaying_) children_.push_back({status, ms});
  }

  const Marks& marks() const { return marks_; }
  // A mark met at ms. True when a replay was running to it (the n-th of its kind): its
  // goal is reached, and the caller says where the replay now ends.
  bool meet(Mark kind, long ms);

  bool replaying() const { return replaying_; }
  // Aims a replay: to machine time target_ms, or to the n-th mark of the goal's kind;
  // origin_ms is the machine time the seek was asked at.
  void aim(long target_ms, Mark goal, int n, long origin_ms);
  // The replay runs on from now: nothing kept is given again.
  void replay_on();
  // The replay runs from the start (a restarted program), giving what was kept up to
  // keep_until; the marks are met anew.
  void replay_from_start(long keep_until);
  // The replay's target, which a goal reached sets; kNever while it runs to a mark.
  long target_ms() const { return target_ms_; }
  void set_target(long ms) { target_ms_ = ms; }
  Mark goal() const { return goal_; }
  long origin_ms() const { return origin_ms_; }
  // The page gone to is met: the replay ends where it waits.
  bool ends_at_wait() const { return to_wait_; }
  void end_at_wait() { to_wait_ = true; }

  // The machine time of the next input the replay gives, or -1 when none is left.
  long next_input_ms() const { return next_input_ < input_.size() ? input_[next_input_].ms : -1; }
  // The next input the replay gives when it is due at ms, or null.
  const ScriptEvent* take_due_input(long ms);
  // Input the replay gives that was not kept before (a page it turns on its way): it stays
  // on the timeline.
  void give_input(ScriptEvent e);
  // The next child end the replay gives, or nullopt when it has none kept (the child starts).
  std::optional<ChildEnd> take_child_end();

  // Ends the replay where it reached (machine time): what it did not give belongs to the
  // timeline the seek left.
  void finish(long reached_ms);
  // What seeks skipped, so that recordings run on: machine time plus this is the recording's.
  long shift_ms() const { return shift_ms_; }

 private:
  std::vector<ScriptEvent> input_;
  std::vector<ChildEnd> children_;
  Marks marks_;
  bool replaying_ = false;
  long target_ms_ = 0;
  Mark goal_ = Mark::none;  // a replay to the n-th mark of this kind ...
  int goal_n_ = 0;          // ... this n
  long origin_ms_ = 0;
  bool to_wait_ = false;
  std::size_t next_input_ = 0, next_child_ = 0;
  long shift_ms_ = 0;
};

}  // namespace korvelin
