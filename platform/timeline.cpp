// The kept input and child ends, the marks, and the replay's cursor over them.
#include "platform/timeline.h"

#include <algorithm>

namespace korvelin {

bool Timeline::meet(Mark kind, long ms) {
  marks_.add(kind, ms);
  // The mark is added before the count is compared, so it counts toward the n-th itself.
  if (!replaying_ || goal_ != kind || marks_.count(kind) != goal_n_) return false;
  goal_ = Mark::none;
  return true;
}

void Timeline::aim(long target_ms, Mark goal, int n, long origin_ms) {
  target_ms_ = target_ms;
  goal_ = goal;
  goal_n_ = n;
  to_wait_ = false;
  origin_ms_ = origin_ms;
}

void Timeline::replay_on() {
  // With both cursors at the end, next_input_ms gives -1 and take_child_end gives nullopt.
  next_input_ = input_.size();
  next_child_ = children_.size();
  replaying_ = true;
}

void Timeline::replay_from_start(long keep_until) {
  std::erase_if(input_, [&](const ScriptEvent& e) { return e.ms > keep_until; });
  std::erase_if(children_, [&](const ChildEnd& c) { return c.ms > keep_until; });
  marks_.clear();
  next_input_ = next_child_ = 0;
  replaying_ = true;
}

const ScriptEvent* Timeline::take_due_input(long ms) {
  if (next_input_ >= input_.size() || input_[next_input_].ms > ms) return nullptr;
  // The pointer goes into input_, so a later push_back may invalidate it.
  return &input_[next_input_++];
}

void Timeline::give_input(ScriptEvent e) {
  input_.push_back(std::move(e));
  // Moving the cursor past the new event keeps it from being given again and from being cut off by
  // finish.
  next_input_ = input_.size();
}

std::optional<Timeline::ChildEnd> Timeline::take_child_end() {
  if (next_child_ >= children_.size()) return std::nullopt;
  return children_[next_child_++];
}

void Timeline::finish(long reached_ms) {
  replaying_ = false;
  goal_ = Mark::none;
  to_wait_ = false;
  input_.resize(next_input_);
  children_.resize(next_child_);
  // A seek asked at 5000 that reaches 2000 adds 3000, so machine time 2000 continues the recording
  // at 5000.
  shift_ms_ += origin_ms_ - reached_ms;
}

}  // namespace korvelin
