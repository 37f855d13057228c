// The one machine object: the PC the programs run on, with its graphics adapter, keyboard
// hardware, interrupt controller, BIOS data area and text screen, and the program's run on
// it (waits, polling loops, page turns). It calls its parts for the rest: the Clock, the
// Timeline (kept input, marks, replays), the Outputs (trace, shots, recordings), the
// Presenter (the display) and the child link. A restart makes the PC and the run afresh and
// re-bases the Clock; the parts but the Clock live on across it. Every platform call enters
// through enter(): it is traced and it is an interrupt point.
//
// Depends on: graphics/, pc/, dos/, host/, and the parts beside it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/child_link.h"
#include "platform/clock.h"
#include "platform/dos/textscreen.h"
#include "platform/graphics/graphics.h"
#include "platform/host/controls.h"
#include "platform/host/keyscript.h"
#include "platform/host/options.h"
#include "platform/host/run_status.h"
#include "platform/host/strip.h"
#include "platform/marks.h"
#include "platform/outputs.h"
#include "platform/pc/pc.h"
#include "platform/presenter.h"
#include "platform/timeline.h"

namespace korvelin {

// Thrown by exit(): unwinds the program back to run_program, which ends the run cleanly.
struct ProgramExit {
  int status;
};

// Thrown by a seek back in time: unwinds the program to run_program, which calls
// Machine::restart and runs the program's main again, silently up to the seek's target.
struct ProgramRestart {};

class Machine {
 public:
  Machine(std::string program, RunOptions opts);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  const RunOptions& options() const { return opts_; }
  const std::string& program() const { return program_; }
  Display* display() { return presenter_.display(); }  // none in a run without one

  Graphics gfx;
  Pc pc;
  TextScreen text;
  StdoutCopy text_copy;  // the text screen's copy on standard output
  bool graphics_mode = false;  // between initgraph and closegraph
  long text_since_ms = 0;      // machine time the text screen is shown from; -1 from initgraph on

  // Machine time in milliseconds since the program started.
  long now_ms() const { return clock_.now_ms(); }
  // Calendar time in seconds: machine time, on the wall clock's seconds under the real clock.
  long calendar_seconds() const { return clock_.calendar_seconds(); }

  // Whether calls are traced (never while a seek replays); trace() writes one call's line.
  bool tracing() const { return outputs_.trace_open() && !replaying(); }
  void trace(std::string_view call, std::string_view args) { outputs_.trace(now_ms(), call, args); }

  // The interrupt point at the entry of every platform call: takes every interrupt that is
  // due (keyboard line unmasked, interrupt flag set, a key queued).
  void interrupt_point();
  // Runs vector n as an interrupt: interrupts off inside, the flag put back at its return,
  // its time counted as handler time.
  void run_interrupt(int n);
  // Lets ms of machine time pass outside interrupt handlers, taking interrupts meanwhile
  // (delay, pace).
  void sleep_outside_handlers(long ms);
  // delay and the face cursor's pace: ms outside handlers. Under the real clock the time
  // the program drew in since the last such wait (or since its start) is made up, so that
  // the pages keep their times instead of falling behind at every step: unless it fell
  // behind by a quarter of a second or more, or a handler or another wait came between.
  // Under the virtual clock drawing takes no time: nothing to make up.
  void timed_sleep(long ms);
  // A DOS call that found no key, in a loop that does nothing but poll and read the clock,
  // lets a few milliseconds pass with interrupts on (DOS ran with them on), so that such a
  // loop neither spins nor stalls; the first empty poll after other work takes no time.
  // In a lesson, a loop that polls for input without reading the clock waits for input
  // alone: with no scripted event left and no window to type in, it ends the program with
  // the clear error of wait_for_key_event instead of hanging.
  void idle_poll();
  void clock_read() { run_.loop_reads_clock = true; }
  void end_polling_loop() {
    run_.empty_polls = 0;
    run_.loop_reads_clock = false;
    if (pc.cpu.handler_depth == 0) run_.page_waiting = false;  // a key's handler runs inside the wait
  }

  // Lets machine time pass until deadline_ms, sleeping (real clock) or jumping (virtual
  // clock), presenting the screen as it goes. Returns early, with the time reached, when a
  // key event becomes deliverable, so that the caller can take the interrupt.
  void wait_until(long deadline_ms);
  // Waits for the next key event to reach the keyboard controller (polling of port 60h,
  // getch, Pause); with no scripted event left and no window to type in, ends the program
  // with a clear error instead of hanging.
  void wait_for_key_event();

  // Opens the display at the first initgraph; false with the reason when it cannot, which
  // is also said on standard error.
  bool open_display(std::string* error);
  // Shows the screen in the window if it changed, at most about 60 times a second unless
  // forced. False when the window may still show an older picture.
  bool present(bool force);

  // Writes a screenshot DIR/<program>-<run>-<tag><ms>.png of machine time ms when
  // screenshots are on (ms in six digits at least; an earlier file of the name stays); in
  // text mode the text screen as DIR/<program>-<run>-text-<tag><ms>.png (640x400). The end's
  // shot is the last picture drawn, with the text screen too once that has stood a frame.
  void screenshot(std::string_view tag, long ms);

  // SIGINT, SIGTERM and SIGHUP end the run, with status 128 + signal.
  void end_on_signal();

  // Ends the run: the end screenshot, the recording finished, standard output flushed, the
  // window closed. Called once by run_program.
  void finish();

  // Whether the run holds at the page's stop time, and the machine time it holds at.
  bool held() const { return held_ms_ >= 0; }
  long held_ms() const { return held_ms_; }

  int graph_error = grOk;        // initgraph's failure, until graphresult reads it
  std::string display_error;     // grapherrormsg of a display that could not be opened
  int child_runs(const std::string& name) { return ++run_.child_runs[name]; }
  long cycles_done = 0;          // the launcher's cycles ended by pyra's return
  // Runs the child (its run-th start), in this program's window when it has one; nullopt
  // when it could not start there (said). Its speed and picture come back to this program.
  std::optional<ChildOutcome> start_child(const std::string& name, int run);

  // --- Host controls (machine_controls.cpp) ---
  // Every platform call counts itself (for the marks' "the call just before").
  void count_call() { ++run_.calls; }
  // The calls the marks are found in: delay, cleardevice, setviewport, a lesson's page.
  void observe(SeenCall::Kind kind, long delay_ms = 0);
  void observe_viewport(int left, int top, int right, int bottom, int clip);
  // While a seek replays, nothing is shown, written or started: no trace line, no
  // picture, no standard output, no child.
  bool replaying() const { return timeline_.replaying(); }
  // A child's end, kept for the replays; while replaying, the status the child ended with
  // (its machine time reached), or nullopt when this child was not started before the
  // replay (the replay then ends here and the child starts).
  void child_ended(int status) { timeline_.keep_child_end(status, now_ms()); }
  std::optional<int> replayed_child();
  // Goes back to the first state for a restarted run (run_program, on ProgramRestart).
  void restart();
  // A host control from the window or the key script.
  void host_action(const HostAction& a);
  // A lesson's pupil goes back from the page that waits: to the page before the one shown,
  // as Alt+Left goes (lesson_page_back).
  void page_back();
  // Asked in each pass of a lesson's page wait: whether the page was turned since it was last
  // asked (lesson_page_turned). It also tells the machine that the program waits at a page.
  bool page_turned();
  // The speed machine time runs at under the real clock, in quarters; the launcher shares it
  // with its children.
  int speed() const { return clock_.speed(); }

 private:
  // The program's run on the machine, made afresh by a restart.
  struct Run {
    std::map<std::string, int> child_runs;
    long schedule_ms = 0;          // when the last timed sleep ended on time; -1 after another wait
    long schedule_handler_ms = 0;  // the handlers' time when it began
    int empty_polls = 0;           // empty key polls since the last other platform call
    bool loop_reads_clock = false; // the polling loop read the clock (a timed wait)
    bool waiting_for_user = false; // in a wait that only the user's input ends
    long calls = 0;
    long whole_viewport_call = -2; // the call that made the whole screen the viewport
    bool pages_reported = false;   // the run reports its pages (a lesson's narration)
    bool page_waiting = false;     // the program's main flow waits at a lesson's page
    bool page_turn = false;        // a turn of the waiting page, not yet asked for
  };

  bool keyboard_deliverable() const;
  bool key_queued() const { return !pc.kbd.queue.empty(); }
  // Waits until done() holds or machine time reaches the deadline.
  void wait(long deadline_ms, bool (Machine::*done)() const);
  // Ends the program: it waits for a key that can never come.
  [[noreturn]] void no_key_can_come();
  void deliver_keyboard_interrupt();
  // Scripted events that are due go to the keyboard controller (or take a screenshot).
  void inject_due_events();
  long next_event_ms() const;  // machine time of the next scripted event, or -1
  // At the stop time: the picture shown as it is, and the run held there for good.
  void hold_at_stop();
  // The window's events (and those held while a replay ran): keys to the keyboard
  // controller; the close button ends the run.
  void pump_display(int timeout_ms);
  [[noreturn]] void end_by_close_button();
  void deliver_keys(const std::vector<std::uint8_t>& codes);  // to the controller, kept for replays
  void deliver_click(int x, int y);                          // to the mouse, kept for replays
  void write_screenshot(const std::string& path, bool text_screen);  // the screen, or the text screen
  void record_frame(long ms);  // the screen as it is at machine time ms, into the recordings
  long record_ms(long ms) const { return ms + timeline_.shift_ms(); }  // a recording's time

  // Host controls (machine_controls.cpp).
  void seek(long target_ms);           // forward by replaying on, back by a restart
  void seek_mark(Mark kind, int n);    // to the n-th mark: back when met, else forward
  // A silent replay on from now, or from the start (a restart, which does not return) with
  // the input up to keep_until; it ends at target_ms, or at the n-th mark of the goal's kind.
  void replay_on(long target_ms, Mark goal, int n);
  [[noreturn]] void replay_from_start(long keep_until, long target_ms, Mark goal, int n);
  // The replay meets a wait that only the user can end: at its target time, if it has one;
  // else it stops here, and the strip says so (not when it went to the page waiting here).
  void replay_meets_user_wait();
  // A lesson paced by the pupil: its pages wait for the pupil, and a seek to a page ends
  // where it waits, its drawing done. An exercise's pages stand until the pupil acts.
  bool pupil_paced() const { return opts_.lesson && !opts_.exercise && !opts_.pages_timed && run_.pages_reported; }
  // The replay meets a lesson's page that waits for the pupil: the page it goes to is reached
  // here; on its way to a later page it turns this one, and the turn is kept as input.
  void replay_at_page_wait();
  void finish_replay();                // the target is reached: the run goes on live
  void on_mark(Mark kind, long ms);
  void hold_while_paused();
  void set_paused(bool paused);
  void host_screenshot();
  void toggle_host_recording();
  void show_strip();                   // the control strip, shown for a while after input
  void update_strip();
  bool text_shown() const;  // the text screen is on the screen (not graphics mode)
  bool text_stood(long ms) const;  // ... and has been since a frame's time before ms
  void write_shot(std::string_view tag, bool text_screen, long ms);

  std::string program_;
  RunOptions opts_;
  Clock clock_;
  Timeline timeline_;
  Outputs outputs_;
  Presenter presenter_;
  KeyScript script_;
  std::size_t next_event_ = 0;
  Run run_;
  long held_ms_ = -1;

  // The control strip: shown for a while after input, or while the help is.
  long strip_until_wall_ms_ = -1;
  long seek_wall_ms_ = 0;  // when the last seek was asked: its replay's time is not the strip's
  bool help_shown_ = false;
  StripNote strip_note_ = StripNote::none;  // why the last host key went elsewhere than asked
  int strip_note_task_ = 0;
};

// The machine of this process; exists between start_machine and stop_machine (run_program
// calls both; so can a test). The caller owns it meanwhile.
Machine& machine();
Machine* running_machine();  // the machine, or null between runs
std::unique_ptr<Machine> start_machine(std::string program, RunOptions opts);
void stop_machine(std::unique_ptr<Machine> m);

namespace detail {
void append_arg(std::string& out, long value);
void append_arg(std::string& out, unsigned long value);
void append_arg(std::string& out, double value);
void append_arg(std::string& out, const char* text);
inline void append_arg(std::string&, const void*) {}
template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
void append_arg(std::string& out, T value) {
  if constexpr (std::is_signed_v<T> || std::is_enum_v<T>)
    append_arg(out, static_cast<long>(value));
  else
    append_arg(out, static_cast<unsigned long>(value));
}
}  // namespace detail

// One trace line for a platform call, with the arguments as the program passed them.
// Pointers other than texts are not traced.
template <class... Args>
Machine& trace_call(std::string_view call, const Args&... args) {
  Machine& m = machine();
  m.count_call();
  if (m.tracing()) {
    std::string line;
    (detail::append_arg(line, args), ...);
    m.trace(call, line);
  }
  return m;
}

// The entry of every platform call: its trace line, then the interrupt point.
template <class... Args>
Machine& enter(std::string_view call, const Args&... args) {
  Machine& m = trace_call(call, args...);
  m.end_polling_loop();
  m.interrupt_point();
  return m;
}

// The entry of a call that only looks for a key or reads the clock: it keeps a polling loop
// going (see idle_poll).
template <class... Args>
Machine& enter_poll(std::string_view call, const Args&... args) {
  Machine& m = trace_call(call, args...);
  m.interrupt_point();
  return m;
}

}  // namespace korvelin
