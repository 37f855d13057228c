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

#include "platform/host/output_files.h"
#include "platform/host/strip.h"
#include "platform/machine.h"

namespace korvelin {

namespace {

constexpr long kStripShownMs = 2000;  // the strip hides after this long without input

}  // namespace

void Machine::observe(SeenCall::Kind kind, long delay_ms) {
  if (kind == SeenCall::Kind::page_shown) pages_reported_ = true;
  SeenCall c;
  c.kind = kind;
  c.delay_ms = delay_ms;
  c.in_handler = pc.cpu.handler_depth > 0;
  c.after_whole_viewport = whole_viewport_call_ == calls_ - 1;
  c.pages_reported = pages_reported_;
  if (Mark m = mark_of(c); m != Mark::none) on_mark(m, now_ms());
}

void Machine::observe_viewport(int left, int top, int right, int bottom, int clip) {
  if (left == 0 && top == 0 && right == kScreenWidth - 1 && bottom == kScreenHeight - 1 && clip != 0)
    whole_viewport_call_ = calls_;
}

void Machine::on_mark(Mark kind, long ms) {
  marks_.add(kind, ms);
  if (replaying_) {
    if (replay_goal_ == kind && marks_.count(kind) == replay_goal_n_) {
      replay_goal_ = Mark::none;
      if (kind == Mark::page && pupil_paced()) replay_to_wait_ = true;
      else replay_target_ = ms;
    }
    return;
  }
  if (kind == Mark::page && opts_.shots_at_pages) screenshot("page-", now_ms());
  if (kind == Mark::task && opts_.record_tasks && !opts_.record.empty()) open_task_recording(marks_.count(kind));
}

void Machine::child_ended(int status) {
  if (!replaying_) replay_.children.push_back({status, now_ms()});
}

std::optional<int> Machine::replayed_child() {
  if (replay_next_child_ >= replay_.children.size()) {
    finish_replay();
    return std::nullopt;
  }
  const Replay::ChildEnd& c = replay_.children[replay_next_child_++];
  virtual_ms_ = std::max(virtual_ms_, c.ms);
  return c.status;
}

void Machine::restart() {
  gfx = Graphics();
  pc = Pc();
  pc.vectors[9] = bios_keyboard_handler;
  pc.vectors[0x23] = dos_break_handler;
  text = TextScreen();
  graphics_mode = false;
  text_since_ms = 0;
  graph_error = grOk;
  display_error.clear();
  child_runs_.clear();
  cycles_done = 0;
  empty_polls_ = 0;
  loop_reads_clock_ = false;
  waiting_for_user_ = false;
  schedule_ms_ = 0;
  virtual_ms_ = 0;
  calls_ = 0;
  whole_viewport_call_ = -2;
  pages_reported_ = false;
  page_waiting_ = false;
  page_turn_ = false;
}

void Machine::rebase_clock() {
  clock_base_ms_ = now_ms();
  clock_base_wall_ms_ = wall_ms();
}

void Machine::seek(long target_ms) {
  if (target_ms >= now_ms()) replay_on(target_ms, Mark::none, 0);
  else replay_from_start(target_ms, target_ms, Mark::none, 0);
}

void Machine::seek_mark(Mark kind, int n) {
  // A mark met is on this timeline, so behind: back to it. The replay meets it again, under
  // the virtual clock, where the program's own calls put it.
  if (const long met = marks_.at(kind, n); met >= 0) replay_from_start(met, kNever, kind, n);
  // Forward from a wait that only the user can end: no replay would get past it. A lesson's
  // page is turned on the way.
  if (waiting_for_user_ && !page_waiting_) {
    strip_note_ = StripNote::waits_for_input;
    show_strip();
    return;
  }
  replay_on(kNever, kind, n);
}

void Machine::aim_replay(long target_ms, Mark goal, int n) {
  replay_target_ = target_ms;
  replay_goal_ = goal;
  replay_goal_n_ = n;
  replay_to_wait_ = false;
  replay_origin_ms_ = now_ms();  // before the replay: the clock the seek was asked under
  replay_wall_ms_ = wall_ms();
}

void Machine::replay_on(long target_ms, Mark goal, int n) {
  aim_replay(target_ms, goal, n);
  virtual_ms_ = replay_origin_ms_;
  replay_next_input_ = replay_.input.size();
  replay_next_child_ = replay_.children.size();
  replaying_ = true;
}

void Machine::replay_from_start(long keep_until, long target_ms, Mark goal, int n) {
  aim_replay(target_ms, goal, n);
  std::erase_if(replay_.input, [&](const ScriptEvent& e) { return e.ms > keep_until; });
  std::erase_if(replay_.children, [&](const Replay::ChildEnd& c) { return c.ms > keep_until; });
  marks_.clear();
  replay_next_input_ = replay_next_child_ = 0;
  replaying_ = true;
  throw ProgramRestart{};
}

void Machine::replay_meets_user_wait() {
  if (replay_target_ != kNever) {
    virtual_ms_ = std::max(virtual_ms_, replay_target_);
  } else if (!replay_to_wait_) {
    strip_note_ = StripNote::waits_for_input;
    show_strip();
  }
  finish_replay();
}

void Machine::replay_at_page_wait() {
  if (replay_to_wait_) {
    finish_replay();
    return;
  }
  if (replay_goal_ != Mark::page || next_event_ms() >= 0) return;
  page_turn_ = true;
  ScriptEvent kept;
  kept.ms = now_ms();
  kept.turn = true;
  replay_.input.push_back(std::move(kept));
  replay_next_input_ = replay_.input.size();  // given: it stays on the timeline
}

void Machine::page_back() {
  const int page = marks_.number(Mark::page, now_ms());
  if (page >= 2) seek_mark(Mark::page, page - 1);
  else seek(0);
}

bool Machine::page_turned() {
  page_waiting_ = true;
  const bool turned = page_turn_;
  page_turn_ = false;
  return turned;
}

void Machine::finish_replay() {
  if (!replaying_) return;
  replaying_ = false;
  replay_goal_ = Mark::none;
  replay_to_wait_ = false;
  // What the replay did not give belongs to the timeline the seek left.
  replay_.input.resize(replay_next_input_);
  replay_.children.resize(replay_next_child_);
  const long reached = virtual_ms_;
  timeline_shift_ += replay_origin_ms_ - reached;
  clock_base_ms_ = reached;
  clock_base_wall_ms_ = wall_ms();
  record_frame(now_ms());
  present(true);
  // The replay's wall time is not the strip's: one shown as the seek was asked shows its
  // whole time from the landing, naming the page landed on.
  if (strip_until_wall_ms_ > replay_wall_ms_) show_strip();
  else update_strip();
}

void Machine::set_paused(bool paused) {
  if (paused == paused_) return;
  if (paused) {
    rebase_clock();
    paused_ = true;
  } else {
    paused_ = false;
    clock_base_wall_ms_ = wall_ms();
  }
  show_strip();
}

void Machine::host_action(const HostAction& a) {
  strip_note_ = StripNote::none;
  switch (a.key) {
    case HostKey::pause: set_paused(!paused_); break;
    case HostKey::hold:
      hold_until_wall_ms_ = wall_ms() + a.value;
      set_paused(true);
      break;
    case HostKey::slower:
    case HostKey::faster:
    case HostKey::speed:
      set_speed(a.key == HostKey::speed    ? static_cast<int>(a.value)
                : a.key == HostKey::slower ? slower_speed(speed_)
                                           : faster_speed(speed_));
      show_strip();
      break;
    case HostKey::next:
      show_strip();
      seek_mark(Mark::page, marks_.number(Mark::page, now_ms()) + 1);
      break;
    case HostKey::previous:
      show_strip();
      page_back();
      break;
    case HostKey::task_start: {
      show_strip();
      const int task = marks_.number(Mark::task, now_ms());
      if (task >= 1) seek_mark(Mark::task, task);
      else seek(0);
      break;
    }
    case HostKey::task: {
      show_strip();
      const int n = static_cast<int>(a.value);
      // The launcher's own screens have no tasks; a lesson has the sections the pupil made.
      if (marks_.count(Mark::task) == 0) break;
      if (opts_.lesson && marks_.at(Mark::task, n) < 0) {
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

void Machine::set_speed(int quarters) {
  rebase_clock();
  speed_ = quarters;
}

void Machine::host_screenshot() {
  const std::string dir = opts_.shots.empty() ? "." : opts_.shots;
  write_screenshot(dir + "/" + program_ + "-" + std::to_string(opts_.run) + "-key-" + name_ms(now_ms()) + ".png",
                   text_shown());
}

bool Machine::open_recording(Recording& r, const std::string& path) {
  std::string error;
  r.origin_ms = record_ms();
  if (r.gif.open(path, kScreenWidth, kScreenHeight, &error)) return true;
  std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
  return false;
}

void Machine::close_recording(Recording& r, long ms) {
  if (!r.gif.is_open()) return;
  if (std::string error; !r.gif.close(ms + timeline_shift_ - r.origin_ms, &error))
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
}

void Machine::toggle_host_recording() {
  if (key_recording_.gif.is_open()) {
    record_frame(now_ms());
    close_recording(key_recording_, now_ms());
  } else {
    const std::string dir = !opts_.record.empty() ? opts_.record : !opts_.shots.empty() ? opts_.shots : ".";
    if (open_recording(key_recording_, dir + "/" + program_ + "-" + std::to_string(opts_.run) + "-key-" +
                                           name_ms(now_ms()) + ".gif"))
      record_frame(now_ms());
  }
  show_strip();
}

void Machine::open_task_recording(int task) {
  if (recording_.gif.is_open()) close_recording(recording_, now_ms());
  open_recording(recording_, opts_.record + "/" + program_ + "-" + std::to_string(opts_.run) + "-task" +
                                 std::to_string(task) + ".gif");
}

void Machine::show_strip() {
  strip_until_wall_ms_ = wall_ms() + kStripShownMs;
  update_strip();
}

void Machine::update_strip() {
  if (!display_ || opts_.video != RunOptions::Video::window || replaying_) return;
  const long now = now_ms();
  StripState s;
  s.visible = help_shown_ || wall_ms() < strip_until_wall_ms_;
  s.help = help_shown_;
  s.paused = paused_;
  s.speed = speed_;
  s.page = marks_.number(Mark::page, now);
  s.task = marks_.number(Mark::task, now);
  s.recording = key_recording_.gif.is_open();
  s.note = strip_note_;
  s.note_task = strip_note_task_;
  if (s == strip_shown_) return;
  strip_shown_ = s;
  display_->show_strip(s);
}

}  // namespace korvelin
