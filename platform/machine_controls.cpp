// The machine's host controls: the paused and scaled clock, page and task marks, seeks by
// deterministic replay, the host's screenshots and recordings, and the control strip.
//
// A seek forward lets the run go on silently under the virtual clock up to the target. A
// seek back restarts the program from its first state (ProgramRestart, caught by
// run_program) and replays the key events and child ends it had up to the target. The
// replay ends in the first wait that would pass the target; from there the run goes on
// live, machine time continuing from the target.
#include <algorithm>
#include <cstdio>

#include "platform/host/strip.h"
#include "platform/machine.h"

namespace korvelin {

namespace {

constexpr long kStripShownMs = 2000;  // the strip hides after this long without input

}  // namespace

void Machine::observe(SeenCall::Kind kind, long delay_ms) {
  if (kind == SeenCall::Kind::page_shown) run_.pages_reported = true;
  SeenCall c;
  c.kind = kind;
  c.delay_ms = delay_ms;
  c.in_handler = pc.cpu.handler_depth > 0;
  c.after_whole_viewport = run_.whole_viewport_call == run_.calls - 1;
  c.pages_reported = run_.pages_reported;
  if (Mark m = mark_of(c); m != Mark::none) on_mark(m, now_ms());
}

void Machine::observe_viewport(int left, int top, int right, int bottom, int clip) {
  if (left == 0 && top == 0 && right == kScreenWidth - 1 && bottom == kScreenHeight - 1 && clip != 0)
    run_.whole_viewport_call = run_.calls;
}

void Machine::on_mark(Mark kind, long ms) {
  if (timeline_.meet(kind, ms)) {
    if (kind == Mark::page && pupil_paced()) timeline_.end_at_wait();
    else timeline_.set_target(ms);
  }
  if (replaying()) return;
  if (kind == Mark::page && opts_.shots_at_pages) screenshot("page-", now_ms());
  if (kind == Mark::task && outputs_.records_tasks())
    outputs_.start_task_recording(timeline_.marks().count(kind), record_ms(now_ms()));
}

std::optional<int> Machine::replayed_child() {
  const std::optional<Timeline::ChildEnd> c = timeline_.take_child_end();
  if (!c) {
    finish_replay();
    return std::nullopt;
  }
  clock_.set_virtual_ms(std::max(clock_.virtual_ms(), c->ms));
  return c->status;
}

void Machine::seek(long target_ms) {
  if (target_ms >= now_ms()) replay_on(target_ms, Mark::none, 0);
  else replay_from_start(target_ms, target_ms, Mark::none, 0);
}

void Machine::seek_mark(Mark kind, int n) {
  // A mark met is on this timeline, so behind: back to it. The replay meets it again, under
  // the virtual clock, where the program's own calls put it.
  if (const long met = timeline_.marks().at(kind, n); met >= 0) replay_from_start(met, kNever, kind, n);
  // Forward from a wait that only the user can end: no replay would get past it. A lesson's
  // page is turned on the way.
  if (run_.waiting_for_user && !run_.page_waiting) {
    strip_note_ = StripNote::waits_for_input;
    show_strip();
    return;
  }
  replay_on(kNever, kind, n);
}

void Machine::replay_on(long target_ms, Mark goal, int n) {
  seek_wall_ms_ = clock_.wall_ms();
  timeline_.aim(target_ms, goal, n, now_ms());
  timeline_.replay_on();
  clock_.begin_replay(timeline_.origin_ms());
}

void Machine::replay_from_start(long keep_until, long target_ms, Mark goal, int n) {
  seek_wall_ms_ = clock_.wall_ms();
  timeline_.aim(target_ms, goal, n, now_ms());  // before the replay: the clock the seek was asked under
  timeline_.replay_from_start(keep_until);
  clock_.begin_replay(0);
  throw ProgramRestart{};
}

void Machine::replay_meets_user_wait() {
  if (timeline_.target_ms() != kNever) {
    clock_.set_virtual_ms(std::max(clock_.virtual_ms(), timeline_.target_ms()));
  } else if (!timeline_.ends_at_wait()) {
    strip_note_ = StripNote::waits_for_input;
    show_strip();
  }
  finish_replay();
}

void Machine::replay_at_page_wait() {
  if (timeline_.ends_at_wait()) {
    finish_replay();
    return;
  }
  if (timeline_.goal() != Mark::page || next_event_ms() >= 0) return;
  run_.page_turn = true;
  ScriptEvent kept;
  kept.ms = now_ms();
  kept.turn = true;
  timeline_.give_input(std::move(kept));
}

void Machine::page_back() {
  const int page = timeline_.marks().number(Mark::page, now_ms());
  if (page >= 2) seek_mark(Mark::page, page - 1);
  else seek(0);
}

bool Machine::page_turned() {
  run_.page_waiting = true;
  const bool turned = run_.page_turn;
  run_.page_turn = false;
  return turned;
}

void Machine::finish_replay() {
  if (!replaying()) return;
  timeline_.finish(clock_.virtual_ms());
  clock_.end_replay();
  record_frame(now_ms());
  present(true);
  // The replay's wall time is not the strip's: one shown as the seek was asked shows its
  // whole time from the landing, naming the page landed on.
  if (strip_until_wall_ms_ > seek_wall_ms_) show_strip();
  else update_strip();
}

void Machine::set_paused(bool paused) {
  if (paused == clock_.paused()) return;
  clock_.set_paused(paused);
  show_strip();
}

void Machine::host_action(const HostAction& a) {
  strip_note_ = StripNote::none;
  switch (a.key) {
    case HostKey::pause: set_paused(!clock_.paused()); break;
    case HostKey::hold:
      clock_.resume_at(clock_.wall_ms() + a.value);
      set_paused(true);
      break;
    case HostKey::slower:
    case HostKey::faster:
    case HostKey::speed:
      clock_.set_speed(a.key == HostKey::speed    ? static_cast<int>(a.value)
                       : a.key == HostKey::slower ? slower_speed(speed())
                                                  : faster_speed(speed()));
      show_strip();
      break;
    case HostKey::next:
      show_strip();
      seek_mark(Mark::page, timeline_.marks().number(Mark::page, now_ms()) + 1);
      break;
    case HostKey::previous:
      show_strip();
      page_back();
      break;
    case HostKey::task_start: {
      show_strip();
      const int task = timeline_.marks().number(Mark::task, now_ms());
      if (task >= 1) seek_mark(Mark::task, task);
      else seek(0);
      break;
    }
    case HostKey::task: {
      show_strip();
      const int n = static_cast<int>(a.value);
      // The launcher's own screens have no tasks; a lesson has the sections the pupil made.
      if (timeline_.marks().count(Mark::task) == 0) break;
      if (opts_.lesson && timeline_.marks().at(Mark::task, n) < 0) {
        strip_note_ = StripNote::no_such_section;
        strip_note_task_ = n;
        update_strip();
        break;
      }
      seek_mark(Mark::task, n);
      break;
    }
    case HostKey::seek: seek(a.value); break;
    case HostKey::screenshot: host_screenshot(); break;
    case HostKey::record: toggle_host_recording(); break;
    case HostKey::help:
      help_shown_ = !help_shown_;
      show_strip();
      break;
    case HostKey::hide:
      help_shown_ = false;
      strip_until_wall_ms_ = -1;
      update_strip();
      break;
  }
}

void Machine::host_screenshot() { write_screenshot(outputs_.key_shot_path(now_ms()), text_shown()); }

void Machine::toggle_host_recording() {
  if (outputs_.recording(Outputs::Rec::key)) {
    record_frame(now_ms());
    outputs_.stop(Outputs::Rec::key, record_ms(now_ms()));
  } else if (outputs_.start_key_recording(now_ms(), record_ms(now_ms()))) {
    record_frame(now_ms());
  }
  show_strip();
}

void Machine::show_strip() {
  strip_until_wall_ms_ = clock_.wall_ms() + kStripShownMs;
  update_strip();
}

void Machine::update_strip() {
  if (!presenter_.windowed() || replaying()) return;
  const long now = now_ms();
  StripState s;
  s.visible = help_shown_ || clock_.wall_ms() < strip_until_wall_ms_;
  s.help = help_shown_;
  s.paused = clock_.paused();
  s.speed = speed();
  s.page = timeline_.marks().number(Mark::page, now);
  s.task = timeline_.marks().number(Mark::task, now);
  s.recording = outputs_.recording(Outputs::Rec::key);
  s.note = strip_note_;
  s.note_task = strip_note_task_;
  presenter_.show_strip(s);
}

}  // namespace korvelin
