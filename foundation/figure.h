// The table of one figure program's differences from the other: everything the foundation
// does differently for the cube (hexa) and the tetrahedron (pyra). Each program defines its
// own and gives it at start (start_figure); the foundation reads its copy `fig` and holds no
// other per-program switch.
//
// Depends on: found.h.
#pragma once

#include <span>

#include "foundation/found.h"

namespace found {

// One face of the figure: its legend row, its label and what the label leaves set.
struct face_row {
  const char* digit;    // the row's number string, "1-" ...
  const char* legend;   // the row's name, with two leading spaces to overprint "k-"
  const char* label;    // the face label drawn when the cursor arrives on the face
  int colour;           // the face colour the label leaves set (how a point's face is known)
  unsigned pause_ms;    // pause after the label; 0 for none
};

// How the exit confirmation holds the keyboard while it polls for Y or N.
enum class poll_hold {
  masked_section,   // hexa: port 21h 02h ... 00h
  interrupts_off,   // pyra: disable() ... enable()
};

// How long the keyboard-masked sections of the panel routines are (cleawind, tkey, tkey1,
// txtclea1, txtesc, the panel page).
enum class panel_masking {
  per_step,      // hexa: each drawing step alone; the delays of tkey unmasked
  per_routine,   // pyra: each routine whole (a page from cleawind to the viewport put back)
};

// Where the face cursor's masked section begins; it always ends after the last put.
enum class cursor_masking {
  from_start,         // hexa: before the arrow is drawn
  after_image_taken,  // pyra: after the cursor box is taken from the screen
};

struct figure_table {
  // ppx: lines are parallel when |d| < parallel_below, or d is exactly 0.
  double parallel_below;          // hexa 0 (exactly 0 only), pyra 0.000001

  // The keyboard handler newint.
  bool saves_text_style;          // hexa: saved on entry, put back on N; pyra: N sets triplex 1
  bool ack_port61;                // hexa: pulse port 61h bit 7 after each read of port 60h
  poll_hold hold;                 // hexa masked_section, pyra interrupts_off
  bool ctrl1_on_n;                // hexa true: the BIOS Ctrl flag cleared on N too
  int clip_after_n;               // the drawing window's clipping after N: hexa 1, pyra 0

  // The text panel and prompts.
  int panel_colour;               // hexa GREEN, pyra DARKGRAY
  panel_masking panel_masks;      // hexa per_step, pyra per_routine
  const char* key_f8;             // hexa " F8", pyra "  F8"
  const char* key_f10;            // hexa " F10", pyra "  F10"

  // The face legend and cursor.
  std::span<const face_row> faces;  // hexa six (no pauses), pyra four (600, 600, 600, 1100 ms)
  cursor_masking cursor_masks;      // hexa from_start, pyra after_image_taken
  pointtype cursor_tip;             // the cursor's start: hexa (240, 200), pyra (250, 150)
};

// The running program's table, as the program gave it at start.
extern figure_table fig;

}  // namespace found
