// Machine time under the real and the virtual clock, its speed and its pause.
#include "platform/clock.h"

#include <chrono>

#include "platform/host/controls.h"

namespace korvelin {

namespace {

// 64 bits even where long has 32 (the page's WebAssembly).
long long epoch_ms() {
  using namespace std::chrono;
  return static_cast<long long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

long Clock::steady_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

Clock::Clock(bool virtual_time, int speed, WallSource wall)
    : wall_(wall), virtual_time_(virtual_time), speed_(speed), start_wall_ms_(wall()), start_epoch_ms_(epoch_ms()) {}

long Clock::now_ms() const {
  if (is_virtual()) return virtual_ms_;
  if (paused_) return base_ms_;
  // Multiplying before dividing keeps the fraction: at twice normal speed, 3 wall ms give 6.
  return base_ms_ + (wall_ms() - base_wall_ms_) * speed_ / kNormalSpeed;
}

long Clock::wall_for(long machine_ms) const {
  // Scaling a wait without a deadline would overflow.
  if (machine_ms > (kNever - speed_) / kNormalSpeed) return kNever;
  // Rounds up: at twice normal speed 5 ms need 3 wall ms, not 2.
  return (machine_ms * kNormalSpeed + speed_ - 1) / speed_;
}

long Clock::calendar_seconds() const {
  // Tests the run's own clock, not is_virtual(), so a replay in a real-clock run keeps calendar
  // dates.
  if (virtual_time_) return virtual_ms_ / 1000;
  return static_cast<long>((start_epoch_ms_ + now_ms()) / 1000);
}

void Clock::begin_replay(long from_ms) {
  virtual_ms_ = from_ms;
  replaying_ = true;
}

void Clock::end_replay() {
  replaying_ = false;
  base_ms_ = virtual_ms_;
  base_wall_ms_ = wall_ms();
}

void Clock::rebase() {
  // Must come first: now_ms() still needs the old base_wall_ms_.
  base_ms_ = now_ms();
  base_wall_ms_ = wall_ms();
}

void Clock::set_speed(int quarters) {
  // Settles the time so far at the old speed; otherwise 1000 ms already run would jump to 2000 on
  // doubling.
  rebase();
  speed_ = quarters;
}

void Clock::set_paused(bool paused) {
  // A repeated resume would move the wall base and lose the time run since.
  if (paused == paused_) return;
  if (paused) {
    // Must precede the flag, since a paused now_ms() returns the old base.
    rebase();
    paused_ = true;
  } else {
    paused_ = false;
    base_wall_ms_ = wall_ms();
  }
}

}  // namespace korvelin
