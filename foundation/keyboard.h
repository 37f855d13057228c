// The keyboard side of both figure programs: the keyboard interrupt handler newint with its
// exit confirmation, the Ctrl flag rule, keyboard-masked sections, and the small keyboard
// services clboard, ctrl1 and the empty break handler newint23.
//
// Depends on: figure.h (the handler's per-program details), the PC and graphics interfaces.
#pragma once

#include <cstdint>

#include "foundation/found.h"

namespace found {

// The keyboard handler in place at start; the main loop stores getvect(9) here before it
// installs newint, and puts it back at the normal end.
extern interrupt_handler oldvect;
// The Ctrl flag: 1 when the last key code newint saw was the Ctrl make code.
extern int metka;
// The text style newint saves on entry when the program restores it on N.
extern textsettingstype info;

// Readies newint for a run, before it is installed: the Ctrl flag cleared, no key watch,
// and the save buffer of the exit confirmation reserved, so that the handler never takes
// memory while it runs. Needs graphics started (the buffer is sized by imagesize).
void newint_prepare();

// Keyboard interrupt handler (vector 9): passes every key event to oldvect, watches for
// Ctrl followed by C, and then asks "ВЫХОД ИЗ ПРОГРАММЫ ?" over the text panel: Y ends the
// program with status 1, N puts everything back and returns.
void newint();
// What newint reads from port 60h, shown to a lesson's keys before the Ctrl rule sees it
// (nothing in the demonstration; newint_prepare clears it).
extern void (*key_watch)(std::uint8_t code);
// The exit confirmation asked from the program's own flow (a lesson's Esc), as newint asks it.
void ask_exit();

// Break handler (vector 23h) of the tetrahedron program: does nothing, so that the break
// keys never end it.
void newint23();

// The Ctrl flag rule on one scan code: the flag after it, and whether it is the C that
// opens the exit confirmation.
struct ctrl_outcome {
  int metka;
  bool confirm;
};
ctrl_outcome ctrl_rule(int metka_before, std::uint8_t code);

// Empties the BIOS type-ahead buffer (with interrupts off, then enables them).
void clboard();
// Clears the BIOS Ctrl flag, leaving the other flag bits alone.
void ctrl1();

// A keyboard-masked section: the keyboard line held at the interrupt controller from
// mask_keyboard to unmask_keyboard; a key that arrives meanwhile is served at the unmask.
// Sections do not nest: the unmask enables every line.
void mask_keyboard();
void unmask_keyboard();

}  // namespace found
