// The PC and DOS services the programs use: interrupt vectors, ports, the BIOS data area,
// the keyboard through DOS, time, child programs, text mode and the end of the program.
// Every call is a platform entry point (traced, and an interrupt point).
//
// exit, printf, system and time share their names with the C library's. A program brings
// these into its own namespace with using-declarations (see korvelin/program.h), so that
// an unqualified call finds these and never the C library's.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace korvelin {

// A far interrupt handler. Called by the machine with interrupts off; its return is the
// interrupt return, which puts the interrupt flag back as it was.
using interrupt_handler = void (*)();

interrupt_handler getvect(int intno);
void setvect(int intno, interrupt_handler handler);

// The register pack handed to intr.
struct REGPACK {
  std::uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};
// Raises software interrupt intno: runs its vector as an interrupt would.
void intr(int intno, REGPACK* preg);

void disable();
void enable();

unsigned char inportb(int portid);
void outportb(int portid, unsigned char value);

// Real-mode memory at segment:offset; only the BIOS data area (segment 0x40) exists.
unsigned char peekb(unsigned segment, unsigned offset);
void pokeb(unsigned segment, unsigned offset, unsigned char value);
unsigned peek(unsigned segment, unsigned offset);
void poke(unsigned segment, unsigned offset, unsigned value);

// DOS function call with DX and AL; returns AX. Function 06h with DL = 0xFF is direct
// console input without waiting: AL is the character, or 0 when none waits.
int bdos(int dosfun, unsigned dosdx, unsigned dosal);
int kbhit();
int getch();

void delay(unsigned milliseconds);
// Calendar time in whole seconds (machine time).
long time(long* timer);

// Runs the program of that bare name from this program's own directory, waits for it and
// returns its exit status; non-zero when it cannot be started.
int system(const char* command);

// Ends the program with a status. Does not return.
[[noreturn]] void exit(int status);

// Text mode.
void textcolor(int newcolor);
void gotoxy(int x, int y);
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the run is a lesson (--lesson, KORVELIN_MODE=lesson), in which the pupil chooses
// instead of watching the demonstration. Not an old service: a question about the run, not
// a call on the machine, so it is neither traced nor an interrupt point.
bool lesson_mode();
// Whether the run is an exercise (--exercise, KORVELIN_MODE=exercise): a lesson in which the
// pupil builds the section. lesson_mode() is true in an exercise too. Not traced, as
// lesson_mode.
bool exercise_mode();
// Switches the run between a lesson and an exercise, as the launcher's chooser does: the
// children it starts from then on run in that mode. Not an old service.
void set_exercise_mode(bool on);

// A lesson shows a new page in its text panel: the lesson's pages are where the teacher's
// controls go page by page. Not an old service and nothing the PC sees: neither traced nor
// an interrupt point; only lesson mode calls it.
void lesson_page();

// Whether a lesson's pages are timed (--pace auto, KORVELIN_PACE=auto): each stands for its
// reading time. By default a page waits for the pupil to go on. A question about the run,
// as lesson_mode.
bool lesson_timed();

// The pupil goes back from the page that waits: the machine goes back to the page before
// the one shown, as the teacher's controls do. The call does not come back: the program
// starts again and its input is replayed, silently, up to where that page waited. Not
// traced; the ← itself is not replayed.
void lesson_page_back();

// Asked in every pass of the loop in which a page waits for the pupil: whether the page has
// been turned meanwhile (by the teacher's controls), once for each turn. The lesson then
// goes on as after the pupil's key. Neither traced nor an interrupt point.
bool lesson_page_turned();

// A point of a lesson given with the run (--points): its face's digit and the screen pixel
// that a click on it gives.
struct lesson_point {
  int digit, x, y;
};
// What a figure program says of points given with the run, judged as its lessons judge a
// pupil's: empty when they make a section, else why not, in one line. It is asked while
// the options are read, before anything starts.
using points_judge = std::string (*)(std::span<const lesson_point> points);
// The points given with the run for a lesson's first section: three, or none. A question
// about the run, as lesson_mode.
std::span<const lesson_point> lesson_points();
// The pupil has fixed a lesson's three points: the host may offer them as points for a run
// of that section (the page puts them into its address). Not an old service and nothing the
// PC sees: neither traced nor an interrupt point.
void lesson_points_chosen(std::span<const lesson_point> points);

// Lets 4 ms of machine time pass so that a motion stays visible on a fast
// machine. Not an old service: the face cursor's steps use it.
void pace();

}  // namespace korvelin
