// The machine: interrupt points, waits that sleep instead of spinning, the key script's and
// the window's events, the screen to its outputs and the end of a run.
#include "platform/machine.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "korvelin/dos.h"
#include "platform/host/screen_picture.h"
#include "platform/host/signals.h"

namespace korvelin {

namespace {

// The running machine, owned by whoever started it. A process that ends from below the
// machine (a library calling exit) must not tear it down: its display may be gone already.
Machine* g_machine = nullptr;

// Sleeps, returning early when a signal comes.
void sleep_ms(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  ::nanosleep(&t, nullptr);
}

constexpr long kIdlePollMs = 5; // what a DOS call that finds no key lets pass
constexpr long kHoldStepMs = 250; // a paused machine looks for input this often
constexpr long kMakeUpMs = 250;   // a timed sleep makes up at most so much drawing time

// Vector 9's first handler, the BIOS's: Pause halts the machine until the key that ends it.
void bios_keyboard_handler() {
  Machine& m = machine();
  if (!bios_keyboard_event(m.pc, m.pc.kbd.port60)) return;
  do {
    m.wait_for_key_event();
    m.pc.kbd.latch_next();
  } while (!ends_pause(m.pc.kbd.port60));
}

// Vector 23h's first handler, DOS's: the break ends the program.
void dos_break_handler() { exit(1); }

// The handlers a PC starts with.
void set_first_vectors(Pc& pc) {
  pc.vectors[9] = bios_keyboard_handler;
  pc.vectors[0x23] = dos_break_handler;
}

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
    : program_(std::move(program)),
      opts_(std::move(opts)),
      clock_(opts_.clock == RunOptions::Clock::virtual_time, opts_.speed),
      outputs_(program_, opts_),
      presenter_(opts_) {
  if (opts_.video == RunOptions::Video::headless) text_copy.stand_for_screen();
  set_first_vectors(pc);
  script_ = parse_key_script(opts_.keys, program_, opts_.run, !opts_.child);
  // With --record-tasks this recording ends at the first task (none left when it showed
  // nothing by then) and one per task follows; a program without tasks keeps it whole.
  if (!opts_.record.empty()) outputs_.start_run_recording(record_ms(now_ms()));
  // --start and --task: the run begins with a silent replay to there.
  if (opts_.task > 0) replay_on(kNever, Mark::task, opts_.task);
  else if (opts_.start_ms > 0) seek(opts_.start_ms);
}

Machine::~Machine() = default;

// The one place a restart happens: the PC, the graphics adapter, the text screen and the
// program's run made afresh, and machine time begun again; the parts live on.
void Machine::restart() {
  gfx = Graphics();
  pc = Pc();
  set_first_vectors(pc);
  text = TextScreen();
  graphics_mode = false;
  text_since_ms = 0;
  graph_error = grOk;
  display_error.clear();
  cycles_done = 0;
  run_ = Run();
  clock_.restart();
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
  if (presenter_.display() && replaying()) {
    // What the user does meanwhile waits for the replay's end; the close button does not.
    if (presenter_.hold_events(clock_.wall_ms())) end_by_close_button();
  } else if (presenter_.display() && presenter_.frame_due(clock_.wall_ms())) {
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
  if (replaying()) return timeline_.next_input_ms();
  return next_event_ < script_.events.size() ? script_.events[next_event_].ms : -1;
}

void Machine::inject_due_events() {
  if (replaying()) {
    // The input the run had been delivered, again at its machine times.
    while (const ScriptEvent* due = timeline_.take_due_input(clock_.virtual_ms())) {
      const ScriptEvent& e = *due;
      if (e.turn) run_.page_turn = true;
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
      if (replaying()) return;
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
  timeline_.keep_input(std::move(kept));
}

void Machine::deliver_click(int x, int y) {
  pc.mouse.press(x, y);
  ScriptEvent kept;
  kept.ms = now_ms();
  kept.click = true;
  kept.x = x;
  kept.y = y;
  timeline_.keep_input(std::move(kept));
}

void Machine::pump_display(int timeout_ms) {
  if (!presenter_.display()) return;
  DisplayEvents ev = presenter_.take_events(timeout_ms);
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
  if (replaying()) return;
  // In text mode the screen is the text screen, as a PC shows it.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> text_picture;
  std::span<const std::uint8_t> picture = gfx.pixels();
  if (text_shown()) {
    text_frame(text, text_picture);
    picture = text_picture;
  }
  outputs_.frame(picture, record_ms(ms));
}

void Machine::wait_until(long deadline_ms) { wait(deadline_ms, &Machine::keyboard_deliverable); }

void Machine::wait_for_key_event() {
  run_.schedule_ms = -1;
  const bool saved = run_.waiting_for_user;
  run_.waiting_for_user = true;
  wait(kNever, &Machine::key_queued);
  run_.waiting_for_user = saved;
}

void Machine::wait(long deadline_ms, bool (Machine::*done)() const) {
  record_frame(now_ms());
  // What the program waits on is shown at once when the wait lasts longer than a frame (a page,
  // a key): not only when a frame is due, which under the virtual clock may never be.
  bool shown = present(deadline_ms - now_ms() > kFrameMs);
  const bool windowed = presenter_.windowed();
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
    if (replaying()) {
      // The replay ends in the first wait that would pass its target, at the target, or
      // in a wait for a key that only the user can give.
      if (until == kNever) {
        replay_meets_user_wait();
      } else if (until > timeline_.target_ms()) {
        clock_.set_virtual_ms(std::max(clock_.virtual_ms(), timeline_.target_ms()));
        finish_replay();
      } else {
        clock_.set_virtual_ms(until);
      }
      continue;
    }
    if (opts_.stop_ms >= 0 && opts_.stop_ms < until) until = opts_.stop_ms;
    if (until == kNever && !windowed) no_key_can_come();
    if (opts_.clock == RunOptions::Clock::virtual_time) {
      if (windowed) pump_display(until == kNever ? static_cast<int>(kFrameMs) : 0);
      if (until != kNever) clock_.set_virtual_ms(until);
    } else if (windowed) {
      // Nothing changes the picture while the program waits: once it is shown, sleep long.
      const long slice = shown ? presenter_.display()->longest_sleep_ms() : kFrameMs;
      pump_display(static_cast<int>(std::min(clock_.wall_for(until - now), slice)));
      shown = present(false);
    } else {
      sleep_ms(clock_.wall_for(until - now));
    }
  }
}

void Machine::no_key_can_come() {
  std::fprintf(stderr, "%s: waits for a key, but no key can come: the key script has no event left\n",
               program_.c_str());
  throw ProgramExit{kNoKeyStatus};
}

void Machine::hold_while_paused() {
  while (clock_.paused() && !replaying()) {
    end_on_signal();
    const long wall = clock_.wall_ms();
    const long resume = clock_.resume_wall_ms();
    if (resume >= 0 && wall >= resume) {
      clock_.clear_resume();
      set_paused(false);
      break;
    }
    const bool windowed = presenter_.windowed();
    if (resume < 0 && !windowed) {
      std::fprintf(stderr, "%s: paused, but nothing can resume it: the key script has no window (use hold:MS)\n",
                   program_.c_str());
      throw ProgramExit{kNoKeyStatus};
    }
    long step = kHoldStepMs;
    if (resume >= 0) step = std::min(step, resume - wall);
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
  if (!clock_.is_virtual() && run_.schedule_ms >= 0 && now - run_.schedule_ms < kMakeUpMs &&
      pc.cpu.handler_ms == run_.schedule_handler_ms)
    due = run_.schedule_ms + ms;
  run_.schedule_handler_ms = pc.cpu.handler_ms;
  sleep_outside_handlers(due - now);
  run_.schedule_ms = due;
}

void Machine::idle_poll() {
  if (run_.empty_polls++ == 0) return;
  run_.schedule_ms = -1;
  if (run_.empty_polls == 2) observe(SeenCall::Kind::polling_loop);
  if (replaying() && run_.page_waiting) replay_at_page_wait();
  // A lesson that polls without reading the clock waits for the pupil: a replay that has
  // no input left to give it (nor a page turned, not yet seen) ends there.
  if (opts_.lesson && replaying() && !run_.loop_reads_clock && next_event_ms() < 0 && !run_.page_turn)
    replay_meets_user_wait();
  if (opts_.lesson && !replaying() && !run_.loop_reads_clock && !presenter_.windowed() && next_event_ms() < 0)
    no_key_can_come();
  // A lesson answers the pupil's keys: what a key changed is shown as soon as the program
  // waits again, not at the next frame (an unchanged screen is not shown again).
  if (opts_.lesson && graphics_mode) present(true);
  const bool saved_flag = pc.cpu.interrupt_flag;
  pc.cpu.interrupt_flag = true;
  long step = kIdlePollMs;
  if (const Display* d = presenter_.display(); d && d->idle_poll_ms() > 0 && !clock_.is_virtual())
    step = d->idle_poll_ms();
  const bool saved_waiting = run_.waiting_for_user;
  run_.waiting_for_user = opts_.lesson && !run_.loop_reads_clock;
  wait_until(now_ms() + step);
  interrupt_point();
  run_.waiting_for_user = saved_waiting;
  pc.cpu.interrupt_flag = saved_flag;
}

bool Machine::open_display(std::string* error) {
  if (presenter_.display()) return true;
  if (std::string why; !presenter_.open(window_title(program_), &why)) {
    *error = "no display is available (" + why + "); --headless runs without one";
    // Said on standard error too: the programs' own message goes to standard output, which
    // may be hidden or on no terminal.
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), error->c_str());
    return false;
  }
  return true;
}

bool Machine::present(bool force) {
  if (replaying()) return true;
  return presenter_.present(force, clock_.wall_ms(), graphics_mode, gfx.pixels(), text);
}

bool Machine::text_stood(long ms) const { return text_shown() && ms - text_since_ms >= kFrameMs; }

void Machine::screenshot(std::string_view tag, long ms) {
  if (replaying()) return;
  const bool end = tag == "end-";
  // In text mode the screen is the text screen, as a PC shows it; the end's shot keeps the
  // last picture drawn, as it always has, and adds the text screen once that has been on
  // the screen for a frame's time (a run that ends as it leaves graphics mode showed none).
  if (end ? text_stood(ms) : text_shown()) write_shot(tag, true, ms);
  if (end || !text_shown()) write_shot(tag, false, ms);
}

void Machine::write_shot(std::string_view tag, bool text_screen, long ms) {
  if (const std::string path = outputs_.shot_path(tag, text_screen, ms); !path.empty())
    write_screenshot(path, text_screen);
}

void Machine::write_screenshot(const std::string& path, bool text_screen) {
  if (!text_screen) {
    outputs_.write_png(path, gfx.pixels(), kScreenWidth, kScreenHeight);
    return;
  }
  std::array<std::uint8_t, kTextWidth * kTextHeight> screen{};
  render_text_screen(text, screen);
  outputs_.write_png(path, screen, kTextWidth, kTextHeight);
}

void Machine::finish() {
  finish_replay();  // a run that ends inside a replay ends where the replay got to
  // One moment for both: under the real clock, writing the screenshot takes time.
  const long end = now_ms();
  screenshot("end-", end);
  // A run that ends as it leaves graphics mode ends its recording on its last picture.
  if (!text_shown() || text_stood(end)) record_frame(end);
  for (Outputs::Rec r : {Outputs::Rec::run, Outputs::Rec::key}) outputs_.stop(r, record_ms(end));
  text_copy.end();
  std::fflush(stdout);
  presenter_.close();
}

std::optional<ChildOutcome> Machine::start_child(const std::string& name, int run) {
  ChildStart s{program_, name, run, speed(), pc.dos.exercise, presenter_.windowed() ? presenter_.display() : nullptr};
  std::optional<ChildOutcome> c = korvelin::start_child(s);
  if (!c) return c;
  end_on_signal();
  child_ended(c->status);
  if (c->speed) clock_.set_speed(*c->speed);
  // A child that took the screen leaves it as its mode changes left it, not with what this
  // program wrote before it started.
  if (c->drew) text.clear();
  if (Display* d = presenter_.display()) d->set_title(window_title(program_));
  present(true);
  return c;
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
