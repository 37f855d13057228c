// The PC and DOS services the programs use: interrupt vectors, ports, the BIOS data area,
// the keyboard through DOS, time, child programs, text mode and the end of the program.
// Every call is a platform entry point (traced, and an interrupt point).
//
// exit, printf, system and time share their names with the C library's. A program brings
// these into its own namespace with using-declarations (see korvelin/program.h), so that
// an unqualified call finds these and never the C library's.
#pragma once

#include <cstdint>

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

// A lesson shows a new page in its text panel: the lesson's pages are where the teacher's
// controls go page by page. Not an old service and nothing the PC sees: neither traced nor
// an interrupt point; only lesson mode calls it.
void lesson_page();

// Lets 4 ms of machine time pass so that a motion stays visible on a fast
// machine. Not an old service: the face cursor's steps use it.
void pace();

}  // namespace korvelin
