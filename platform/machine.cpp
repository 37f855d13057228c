// The machine: interrupt points, the two clocks, waits that sleep instead of spinning, the
// key script's and the window's events, presenting, screenshots and the end of a run.
#include "platform/machine.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/host/output_files.h"
#include "platform/host/png.h"
#include "platform/host/screen_picture.h"
#include "platform/host/signals.h"

namespace korvelin {

namespace {

// The running machine, owned by whoever started it. A process that ends from below the
// machine (a library calling exit) must not tear it down: its display may be gone already.
Machine* g_machine = nullptr;

long steady_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// 64 bits even where long has 32 (the page's WebAssembly).
long long epoch_ms() {
  using namespace std::chrono;
  return static_cast<long long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Sleeps, returning early when a signal comes.
void sleep_ms(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  ::nanosleep(&t, nullptr);
}

// Whether two screens are the same, eight pixels at a time: a waiting program compares its
// screen with the one shown at every wake, and the page's C library compares byte by byte.
bool same_picture(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  static_assert(kScreenWidth * kScreenHeight % sizeof(std::uint64_t) == 0);
  if (a.size() != b.size() || a.size() % sizeof(std::uint64_t) != 0)
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  for (std::size_t i = 0; i < a.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, sizeof x);
    std::memcpy(&y, b.data() + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

constexpr long kFrameMs = 16;   // presenting at most about 60 times a second
constexpr long kIdlePollMs = 5; // what a DOS call that finds no key lets pass
constexpr long kHoldStepMs = 250; // a paused machine looks for input this often
constexpr long kMakeUpMs = 250;   // a timed sleep makes up at most so much drawing time

}  // namespace

Machine& machine() { return *g_machine; }
Machine* running_machine() { return g_machine; }

std::unique_ptr<Machine> start_machine(std::string program, RunOptions opts) {
  auto m = std::make_unique<Machine>(std::move(program), std::move(opts));
  g_machine = m.get();
  return m;
}

void stop_machine(std::unique_ptr<Machine> m) {
  m.reset();
  g_machine = nullptr;
}

Machine::Machine(std::string program, RunOptions opts)
    : program_(std::move(program)), opts_(std::move(opts)) {
  start_wall_ms_ = steady_ms();
  start_epoch_ms_ = epoch_ms();
  if (opts_.video == RunOptions::Video::headless) text_copy.stand_for_screen();
  pc.vectors[9] = bios_keyboard_handler;
  pc.vectors[0x23] = dos_break_handler;
  if (!opts_.trace.empty()) {
    std::string error;
    if (!trace_.open(opts_.trace, &error)) std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
  }
  script_ = parse_key_script(opts_.keys, program_, opts_.run, !opts_.child);
  speed_ = opts_.speed;
  // With --record-tasks this recording ends at the first task (none left when it showed
  // nothing by then) and one per task follows; a program without tasks keeps it whole.
  if (!opts_.record.empty())
    open_recording(recording_, opts_.record + "/" + program_ + "-" + std::to_string(opts_.run) + ".gif");
  // --start and --task: the run begins with a silent replay to there.
  if (opts_.task > 0) replay_on(kNever, Mark::task, opts_.task);
  else if (opts_.start_ms > 0) seek(opts_.start_ms);
}

Machine::~Machine() = default;

long Machine::wall_ms() const { return steady_ms() - start_wall_ms_; }

long Machine::wall_for(long machine_ms) const {
  // A wait without a deadline stays one (scaling it would overflow).
  if (machine_ms > (kNever - speed_) / kNormalSpeed) return kNever;
  return (machine_ms * kNormalSpeed + speed_ - 1) / speed_;  // rounded up: a wait never ends early
}

long Machine::now_ms() const {
  if (virtual_clock()) return virtual_ms_;
  if (paused_) return clock_base_ms_;
  return clock_base_ms_ + (wall_ms() - clock_base_wall_ms_) * speed_ / kNormalSpeed;
}

long Machine::calendar_seconds() const {
  if (opts_.clock == RunOptions::Clock::virtual_time) return virtual_ms_ / 1000;
  return static_cast<long>((start_epoch_ms_ + now_ms()) / 1000);
}

void Machine::trace(std::string_view call, std::string_view args) {
  std::string line = program_;
  line += '#';
  line += std::to_string(opts_.run);
  line += ' ';
  line += std::to_string(now_ms());
  line += ' ';
  line += call;
  line += args;
  trace_.write_line(line);
}

bool Machine::keyboard_deliverable() const {
  return pc.cpu.interrupt_flag && !pc.pic.keyboard_masked() && !pc.kbd.queue.empty();
}

void Machine::end_on_signal() {
  if (int sig = pending_signal()) {
    graphics_mode = false;
    throw ProgramExit{128 + sig};
  }
}

void Machine::interrupt_point() {
  end_on_signal();
  inject_due_events();
  hold_at_stop();
  if (display_ && replaying_) {
    read_display_while_replaying();
  } else if (display_ && wall_ms() - last_present_wall_ms_ >= kFrameMs) {
    pump_display(0);
    present(false);
  }
  hold_while_paused();
  while (keyboard_deliverable()) deliver_keyboard_interrupt();
}

void Machine::deliver_keyboard_interrupt() {
  pc.kbd.latch_next();
  run_interrupt(9);
}

void Machine::run_interrupt(int n) {
  const bool saved_flag = pc.cpu.interrupt_flag;
  pc.cpu.interrupt_flag = false;
  const long start = now_ms();
  ++pc.cpu.handler_depth;
  if (interrupt_handler h = pc.vectors[static_cast<std::size_t>(n) & 0xFF]) h();
  --pc.cpu.handler_depth;
  if (pc.cpu.handler_depth == 0) pc.cpu.handler_ms += now_ms() - start;
  pc.cpu.interrupt_flag = saved_flag;  // the interrupt return restores the flags
}

long Machine::next_event_ms() const {
  if (replaying_)
    return replay_next_input_ < replay_.input.size() ? replay_.input[replay_next_input_].ms : -1;
  return next_event_ < script_.events.size() ? script_.events[next_event_].ms : -1;
}

void Machine::inject_due_events() {
  if (replaying_) {
    // The input the run had been delivered, again at its machine times.
    while (replay_next_input_ < replay_.input.size() && replay_.input[replay_next_input_].ms <= virtual_ms_) {
      const ScriptEvent& e = replay_.input[replay_next_input_++];
      if (e.turn) page_turn_ = true;
      if (e.click) pc.mouse.press(e.x, e.y);
      for (std::uint8_t c : e.codes) pc.kbd.queue.push_back(c);
    }
    return;
  }
  while (next_event_ < script_.events.size() && script_.events[next_event_].ms <= now_ms()) {
    const ScriptEvent& e = script_.events[next_event_++];
    if (e.shot) {
      screenshot("", now_ms());
    } else if (e.click) {
      deliver_click(e.x, e.y);
    } else if (e.host) {
      host_action(*e.host);  // a seek back does not return
      if (replaying_) return;
    } else {
      deliver_keys(e.codes);
    }
  }
}

void Machine::deliver_keys(const std::vector<std::uint8_t>& codes) {
  if (codes.empty()) return;
  for (std::uint8_t c : codes) pc.kbd.queue.push_back(c);
  ScriptEvent kept;
  kept.ms = now_ms();
  kept.codes = codes;
  replay_.input.push_back(std::move(kept));
}

void Machine::deliver_click(int x, int y) {
  pc.mouse.press(x, y);
  ScriptEvent kept;
  kept.ms = now_ms();
  kept.click = true;
  kept.x = x;
  kept.y = y;
  replay_.input.push_back(std::move(kept));
}

void Machine::pump_display(int timeout_ms) {
  if (!display_) return;
  DisplayEvents ev = std::exchange(held_input_, {});
  const bool held = !ev.codes.empty() || !ev.clicks.empty() || !ev.host.empty();
  display_->wait_events(held ? 0 : timeout_ms, &ev);
  deliver_keys(ev.codes);
  for (const DisplayEvents::Click& c : ev.clicks) deliver_click(c.x, c.y);
  for (const HostAction& a : ev.host) {
    show_strip();
    host_action(a);  // a seek back does not return
  }
  update_strip();
  if (ev.close) end_by_close_button();
}

void Machine::end_by_close_button() {
  // The close button ends the program as a confirmed exit would, and ends the launcher too.
  graphics_mode = false;
  throw ProgramExit{opts_.child ? kWindowClosedStatus : 1};
}

void Machine::read_display_while_replaying() {
  // A replay shows nothing and takes no input, but it reads the display as often as a run
  // does: a launcher's window takes a child that leaves its messages unread for one at
  // fault. What the user did meanwhile waits for the replay's end; the close button does not.
  if (wall_ms() - replay_read_wall_ms_ < kFrameMs) return;
  replay_read_wall_ms_ = wall_ms();
  display_->wait_events(0, &held_input_);
  if (held_input_.close) end_by_close_button();
}

void Machine::hold_at_stop() {
  if (opts_.stop_ms < 0 || now_ms() < opts_.stop_ms) return;
  held_ms_ = now_ms();
  present(true);
  // Keys typed meanwhile are dropped: the picture stays as it was at the stop.
  for (;;) {
    end_on_signal();
    pump_display(1000);
    pc.kbd.queue.clear();
  }
}

bool Machine::text_shown() const { return !graphics_mode && text_since_ms >= 0; }

void Machine::record_frame(long ms) {
  if (replaying_) return;
  // In text mode the screen is the text screen, as a PC shows it.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> text_picture;
  std::span<const std::uint8_t> picture = gfx.pixels();
  if (text_shown()) {
    text_frame(text, text_picture);
    picture = text_picture;
  }
  for (Recording* r : {&recording_, &key_recording_}) {
    if (r->gif.is_open()) r->gif.frame(picture, ms + timeline_shift_ - r->origin_ms);
  }
}

void Machine::wait_until(long deadline_ms) { wait(deadline_ms, &Machine::keyboard_deliverable); }

void Machine::wait_for_key_event() {
  schedule_ms_ = -1;
  const bool saved = waiting_for_user_;
  waiting_for_user_ = true;
  wait(kNever, &Machine::key_queued);
  waiting_for_user_ = saved;
}

void Machine::wait(long deadline_ms, bool (Machine::*done)() const) {
  record_frame(now_ms());
  // What the program waits on is shown at once when the wait lasts longer than a frame (a page,
  // a key): not only when a frame is due, which under the virtual clock may never be.
  bool shown = present(deadline_ms - now_ms() > kFrameMs);
  const bool windowed = display_ && opts_.video == RunOptions::Video::window;
  for (;;) {
    end_on_signal();
    inject_due_events();
    hold_while_paused();
    hold_at_stop();
    if ((this->*done)()) return;
    const long now = now_ms();
    if (now >= deadline_ms) return;
    long until = deadline_ms;
    const long next = next_event_ms();
    if (next >= 0 && next < until) until = next;
    if (replaying_) {
      // The replay ends in the first wait that would pass its target, at the target, or
      // in a wait for a key that only the user can give.
      if (until == kNever) {
        replay_meets_user_wait();
      } else if (until > replay_target_) {
        virtual_ms_ = std::max(virtual_ms_, replay_target_);
        finish_replay();
      } else {
        virtual_ms_ = until;
      }
      continue;
    }
    if (opts_.stop_ms >= 0 && opts_.stop_ms < until) until = opts_.stop_ms;
    if (until == kNever && !windowed) no_key_can_come();
    if (opts_.clock == RunOptions::Clock::virtual_time) {
      if (windowed) pump_display(until == kNever ? static_cast<int>(kFrameMs) : 0);
      if (until != kNever) virtual_ms_ = until;
    } else if (windowed) {
      // Nothing changes the picture while the program waits: once it is shown, sleep long.
      const long slice = shown ? display_->longest_sleep_ms() : kFrameMs;
      pump_display(static_cast<int>(std::min(wall_for(until - now), slice)));
      shown = present(false);
    } else {
      sleep_ms(wall_for(until - now));
    }
  }
}

void Machine::no_key_can_come() {
  std::fprintf(stderr, "%s: waits for a key, but no key can come: the key script has no event left\n",
               program_.c_str());
  throw ProgramExit{kNoKeyStatus};
}

void Machine::hold_while_paused() {
  while (paused_ && !replaying_) {
    end_on_signal();
    const long wall = wall_ms();
    if (hold_until_wall_ms_ >= 0 && wall >= hold_until_wall_ms_) {
      hold_until_wall_ms_ = -1;
      set_paused(false);
      break;
    }
    const bool windowed = display_ && opts_.video == RunOptions::Video::window;
    if (hold_until_wall_ms_ < 0 && !windowed) {
      std::fprintf(stderr, "%s: paused, but nothing can resume it: the key script has no window (use hold:MS)\n",
                   program_.c_str());
      throw ProgramExit{kNoKeyStatus};
    }
    long step = kHoldStepMs;
    if (hold_until_wall_ms_ >= 0) step = std::min(step, hold_until_wall_ms_ - wall);
    if (strip_until_wall_ms_ > wall) step = std::min(step, strip_until_wall_ms_ - wall);
    step = std::max(step, 1L);
    if (windowed) pump_display(static_cast<int>(step));
    else sleep_ms(step);
  }
}

void Machine::sleep_outside_handlers(long ms) {
  long remaining = ms;
  while (remaining > 0) {
    const long start = now_ms();
    const long handlers = pc.cpu.handler_ms;
    wait_until(start + remaining);
    interrupt_point();
    remaining -= (now_ms() - start) - (pc.cpu.handler_ms - handlers);
  }
}

void Machine::timed_sleep(long ms) {
  const long now = now_ms();
  long due = now + ms;
  if (!virtual_clock() && schedule_ms_ >= 0 && now - schedule_ms_ < kMakeUpMs &&
      pc.cpu.handler_ms == schedule_handler_ms_)
    due = schedule_ms_ + ms;
  schedule_handler_ms_ = pc.cpu.handler_ms;
  sleep_outside_handlers(due - now);
  schedule_ms_ = due;
}

void Machine::idle_poll() {
  if (empty_polls_++ == 0) return;
  schedule_ms_ = -1;
  if (empty_polls_ == 2) observe(SeenCall::Kind::polling_loop);
  if (replaying_ && page_waiting_) replay_at_page_wait();
  // A lesson that polls without reading the clock waits for the pupil: a replay that has
  // no input left to give it (nor a page turned, not yet seen) ends there.
  if (opts_.lesson && replaying_ && !loop_reads_clock_ && next_event_ms() < 0 && !page_turn_)
    replay_meets_user_wait();
  const bool windowed = display_ && opts_.video == RunOptions::Video::window;
  if (opts_.lesson && !replaying_ && !loop_reads_clock_ && !windowed && next_event_ms() < 0) no_key_can_come();
  // A lesson answers the pupil's keys: what a key changed is shown as soon as the program
  // waits again, not at the next frame (an unchanged screen is not shown again).
  if (opts_.lesson && graphics_mode) present(true);
  const bool saved_flag = pc.cpu.interrupt_flag;
  pc.cpu.interrupt_flag = true;
  long step = kIdlePollMs;
  if (display_ && display_->idle_poll_ms() > 0 && !virtual_clock()) step = display_->idle_poll_ms();
  const bool saved_waiting = waiting_for_user_;
  waiting_for_user_ = opts_.lesson && !loop_reads_clock_;
  wait_until(now_ms() + step);
  interrupt_point();
  waiting_for_user_ = saved_waiting;
  pc.cpu.interrupt_flag = saved_flag;
}

bool Machine::open_display(std::string* error) {
  if (display_) return true;
  std::unique_ptr<Display> d = opts_.video == RunOptions::Video::headless ? make_headless_display()
                               : opts_.channel >= 0 ? make_channel_display(opts_.channel)
                                                    : make_window_display(opts_.scale, opts_.fullscreen, opts_.monitor);
  if (std::string why; !d->open(window_title(program_), &why)) {
    *error = "no display is available (" + why + "); --headless runs without one";
    // Said on standard error too: the programs' own message goes to standard output, which
    // may be hidden or on no terminal.
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), error->c_str());
    return false;
  }
  display_ = std::move(d);
  return true;
}

bool Machine::present(bool force) {
  if (!display_ || opts_.video == RunOptions::Video::headless || replaying_) return true;
  if (!force && wall_ms() - last_present_wall_ms_ < kFrameMs) return false;
  last_present_wall_ms_ = wall_ms();
  // Only a changed screen is shown again, so that a waiting program uses almost no processor.
  if (graphics_mode) {
    auto px = gfx.pixels();
    if (shown_mode_ == 1 && same_picture(px, shown_)) return true;
    std::copy(px.begin(), px.end(), shown_.begin());
    shown_mode_ = 1;
    display_->show_graphics(px);
  } else {
    display_->show_text(text);
    shown_mode_ = 0;
  }
  return true;
}

bool Machine::text_stood(long ms) const { return text_shown() && ms - text_since_ms >= kFrameMs; }

void Machine::screenshot(std::string_view tag, long ms) {
  if (replaying_) return;
  const bool end = tag == "end-";
  // In text mode the screen is the text screen, as a PC shows it; the end's shot keeps the
  // last picture drawn, as it always has, and adds the text screen once that has been on
  // the screen for a frame's time (a run that ends as it leaves graphics mode showed none).
  if (end ? text_stood(ms) : text_shown()) write_shot(tag, true, ms);
  if (end || !text_shown()) write_shot(tag, false, ms);
}

void Machine::write_shot(std::string_view tag, bool text_screen, long ms) {
  if (opts_.shots.empty()) return;
  std::string path = opts_.shots + "/" + program_ + "-" + std::to_string(opts_.run) + "-";
  if (text_screen) path += "text-";
  path += tag;
  path += name_ms(ms) + ".png";
  write_screenshot(path, text_screen);
}

void Machine::write_screenshot(const std::string& path, bool text_screen) {
  std::string error;
  bool written = false;
  if (!text_screen) {
    written = write_new_png(path, gfx.pixels(), kScreenWidth, kScreenHeight, &error);
  } else {
    std::array<std::uint8_t, kTextWidth * kTextHeight> screen{};
    render_text_screen(text, screen);
    written = write_new_png(path, screen, kTextWidth, kTextHeight, &error);
  }
  if (!written && !shot_error_reported_) {
    shot_error_reported_ = true;
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
  }
}

void Machine::finish() {
  finish_replay();  // a run that ends inside a replay ends where the replay got to
  // One moment for both: under the real clock, writing the screenshot takes time.
  const long end = now_ms();
  screenshot("end-", end);
  // A run that ends as it leaves graphics mode ends its recording on its last picture.
  if (!text_shown() || text_stood(end)) record_frame(end);
  for (Recording* r : {&recording_, &key_recording_}) close_recording(*r, end);
  text_copy.end();
  std::fflush(stdout);
  display_.reset();
}

namespace detail {
void append_arg(std::string& out, long value) {
  out += ' ';
  out += std::to_string(value);
}
void append_arg(std::string& out, unsigned long value) {
  out += ' ';
  out += std::to_string(value);
}
void append_arg(std::string& out, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %g", value);
  out += buf;
}
void append_arg(std::string& out, const char* text) {
  out += " ";
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '\n') out += "\\n";  // one call, one line
    else out += *c;
  }
}
}  // namespace detail

}  // namespace korvelin
