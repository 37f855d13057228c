// DOS's services as the programs call them: console input, break checking, delay, time,
// child programs, text mode output and the end of the program.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

#include "korvelin/dos.h"
#include "platform/graphics/cp866.h"
#include "platform/machine.h"

namespace korvelin {

namespace {

constexpr std::uint8_t kCtrlC = 3;
constexpr long kPaceMs = 4;

// DOS's break check: a pending Ctrl+Break, or a Ctrl+C at the head of the ring (taken out),
// runs vector 23h.
void break_check(Machine& m) {
  Pc& pc = m.pc;
  if (pc.dos.break_pending) {
    pc.dos.break_pending = false;
    m.run_interrupt(0x23);
  }
  if (!pc.bda.ring_empty() && (pc.bda.ring_peek() & 0xFF) == kCtrlC) {
    pc.bda.ring_pop();
    m.run_interrupt(0x23);
  }
}

bool key_waiting(const Pc& pc) { return pc.dos.pending_scan >= 0 || !pc.bda.ring_empty(); }

// Takes the next character: an extended key gives 0 now and its scan code at the next read.
int take_char(Pc& pc) {
  if (pc.dos.pending_scan >= 0) {
    int scan = pc.dos.pending_scan;
    pc.dos.pending_scan = -1;
    return scan;
  }
  std::uint16_t key = pc.bda.ring_pop();
  if (key == 0) pc.dos.break_pending = false;  // Ctrl+Break's word, read as input: consumed
  int ch = key & 0xFF;
  if (ch == 0) pc.dos.pending_scan = key >> 8;
  return ch;
}

std::string format(const char* fmt, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(s.data(), s.size() + 1, fmt, ap);
  return s;
}

void text_output(Machine& m, const std::string& utf8, bool in_colour) {
  std::string cp = cp866_from_utf8(utf8);
  m.text.write(cp, in_colour);
  if (!m.replaying()) m.text_copy.write(cp, in_colour ? m.text.color() : 7, in_colour && isatty(1));
  m.present(true);
}

// printf and cprintf: cprintf writes in the text colour, printf in the default one.
int print(const char* call, bool in_colour, const char* fmt, va_list ap) {
  std::string s = format(fmt, ap);
  text_output(enter(call, s.c_str()), s, in_colour);
  return static_cast<int>(s.size());
}

// What the launcher does with a child's end, also when a replay gives it.
int after_child(Machine& m, const std::string& name, int status, bool window_closed) {
  // The child's window was closed, or this one while the child ran: end too.
  if (status == kWindowClosedStatus || window_closed) exit(1);
  // The child waited for a key that cannot come (its key script ran out): starting it again
  // would only wait again, so the run ends here with the child's status.
  if (status == kNoKeyStatus) exit(kNoKeyStatus);
  if (name == "pyra" && m.options().cycles > 0 && ++m.cycles_done >= m.options().cycles) exit(0);
  return status;
}

}  // namespace

int bdos(int dosfun, unsigned dosdx, unsigned dosal) {
  Machine& m = enter_poll("bdos", dosfun, dosdx, dosal);
  if (dosfun != 0x06) return 0;
  if ((dosdx & 0xFF) != 0xFF) {  // direct console output of DL
    text_output(m, std::string(1, static_cast<char>(dosdx & 0xFF)), false);
    return 0;
  }
  if (key_waiting(m.pc)) return take_char(m.pc);
  m.idle_poll();
  return 0;
}

int kbhit() {
  Machine& m = enter_poll("kbhit");
  break_check(m);
  if (key_waiting(m.pc)) return 1;
  m.idle_poll();
  return 0;
}

int getch() {
  Machine& m = enter("getch");
  while (!key_waiting(m.pc)) {
    // DOS waits with interrupts on, so that the keyboard handler can fill the ring.
    const bool saved_flag = m.pc.cpu.interrupt_flag;
    m.pc.cpu.interrupt_flag = true;
    m.wait_for_key_event();
    m.interrupt_point();
    m.pc.cpu.interrupt_flag = saved_flag;
  }
  return take_char(m.pc);
}

void delay(unsigned milliseconds) {
  Machine& m = enter("delay", milliseconds);
  m.observe(SeenCall::Kind::delay, static_cast<long>(milliseconds));
  m.timed_sleep(milliseconds);
}

bool lesson_mode() { return machine().options().lesson; }

void lesson_page() { machine().observe(SeenCall::Kind::page_shown); }

bool exercise_mode() {
  Machine& m = machine();
  return m.pc.dos.exercise.value_or(m.options().exercise);
}

void set_exercise_mode(bool on) { enter("set_exercise_mode", on ? 1 : 0).pc.dos.exercise = on; }

bool lesson_timed() { return machine().options().pages_timed; }

void lesson_page_back() { machine().page_back(); }

bool lesson_page_turned() { return machine().page_turned(); }

std::span<const lesson_point> lesson_points() { return machine().options().points; }

void lesson_points_chosen(std::span<const lesson_point> points) {
  Machine& m = machine();
  if (Display* d = m.display()) d->points_chosen(m.program(), exercise_mode(), points_text(points));
}

void pace() { enter("pace").timed_sleep(kPaceMs); }

long time(long* timer) {
  Machine& m = enter_poll("time");
  m.clock_read();
  long t = m.calendar_seconds();
  if (timer) *timer = t;
  return t;
}

int system(const char* command) {
  Machine& m = enter("system", command);
  std::string name = command ? command : "";
  const int run = m.child_runs(name);
  // A replay does not start the child again: it takes the status the child ended with.
  std::optional<int> replayed = m.replaying() ? m.replayed_child() : std::nullopt;
  if (replayed) return after_child(m, name, *replayed, false);
  const std::optional<ChildOutcome> c = m.start_child(name, run);
  if (!c) return 127;
  return after_child(m, name, c->status, c->window_closed);
}

void exit(int status) {
  trace_call("exit", status);
  throw ProgramExit{status};
}

void textcolor(int newcolor) { enter("textcolor", newcolor).text.textcolor(newcolor); }

void gotoxy(int x, int y) {
  Machine& m = enter("gotoxy", x, y);
  m.text.gotoxy(x, y);
  m.text_copy.move_to_row(m.text.cursor_y());
}

int cprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = print("cprintf", true, fmt, ap);
  va_end(ap);
  return n;
}

int printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = print("printf", false, fmt, ap);
  va_end(ap);
  return n;
}

}  // namespace korvelin
