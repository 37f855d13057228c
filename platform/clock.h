// Machine time: the real clock (wall time at a speed, stopped while paused, re-based at every
// change so that machine time runs on without a jump) and the virtual clock (it stands still
// until the machine moves it on), which also stands in for the real one while a seek replays.
//
// Depends on: nothing but the standard library.
#pragma once

#include <limits>

namespace korvelin {

// A wait with no deadline; a replay that runs to a mark not found yet.
inline constexpr long kNever = std::numeric_limits<long>::max();

class Clock {
 public:
  // Milliseconds of a steady clock; a test passes its own.
  using WallSource = long (*)();
  static long steady_ms();

  // virtual_time: the run's clock is the virtual one. speed: quarters of machine time per
  // wall time.
  Clock(bool virtual_time, int speed, WallSource wall = steady_ms);

  // Machine time in milliseconds since the start.
  long now_ms() const;
  // Wall time in milliseconds since the start.
  long wall_ms() const { return wall_() - start_wall_ms_; }
  // The wall time that machine time takes at the speed set (rounded up: a wait never ends
  // early); a wait with no deadline stays one.
  long wall_for(long machine_ms) const;
  // Calendar time in seconds: machine time, on the wall clock's seconds under the real clock.
  long calendar_seconds() const;

  // Whether machine time is the virtual clock's now: the run's clock, or a replay's.
  bool is_virtual() const { return virtual_time_ || replaying_; }
  long virtual_ms() const { return virtual_ms_; }
  // Moves the virtual clock to ms.
  void set_virtual_ms(long ms) { virtual_ms_ = ms; }
  // A replay runs under the virtual clock from ms on; at its end machine time goes on from
  // where it got to under the run's clock.
  void begin_replay(long from_ms);
  void end_replay();
  // A restarted program's time begins again at 0.
  void restart() { virtual_ms_ = 0; }

  int speed() const { return speed_; }
  void set_speed(int quarters);
  bool paused() const { return paused_; }
  void set_paused(bool paused);
  // The wall time a pause ends by itself at (-1: none, it waits for the user).
  long resume_wall_ms() const { return resume_wall_ms_; }
  void resume_at(long wall_ms) { resume_wall_ms_ = wall_ms; }
  void clear_resume() { resume_wall_ms_ = -1; }

 private:
  void rebase();  // machine time goes on from now at the speed set

  WallSource wall_;
  bool virtual_time_;
  int speed_;
  long start_wall_ms_;
  long long start_epoch_ms_;
  long virtual_ms_ = 0;
  bool replaying_ = false;
  bool paused_ = false;
  long resume_wall_ms_ = -1;
  long base_ms_ = 0;       // real clock: machine time at base_wall_ms_
  long base_wall_ms_ = 0;
};

}  // namespace korvelin
