// The text panel under the drawing and the prompts: the panel's background (cleawind), the
// blinking key prompt (tkey), the small and large prompt boxes (tkey1, txtclea1, txtesc)
// and the panel page in which every instruction text is written. None reads a key.
//
// Depends on: figure.h (panel colour, key names, masked spans), keyboard.h (masked
// sections), the graphics interface.
#pragma once

#include <span>

#include "foundation/found.h"

namespace found {

// Clears the text panel (4, 356)-(630, 470), fills it with clr and frames it LIGHTMAGENTA.
// Leaves the panel as the viewport.
void cleawind(int clr);

// Blinks "нажмите любую клавишу!" four times under the drawing window and removes it (1.6 s).
// Expects the drawing window's origin with clipping off.
void tkey();

// The small prompt box at the top of the drawing window: go on with any key.
void tkey1();
// Erases the small prompt box and everything inside its frame.
void txtclea1();
// Replaces the small prompt box by the large one naming the keys F8 and F10.
void txtesc();

// One string of a panel page: a line, or a string overprinted on the line before (drawn at
// the same origin, padded with leading spaces so that it falls after the words there).
struct page_line {
  const char* text;
  int colour = WHITE;
  bool over = false;
};

// Writes an instruction page into the cleared text panel: the lines from (margin, 4) down,
// one textheight("Кл") apart, in the given stroked font and size. Returns with the drawing
// window as the viewport, clipping on. In a lesson each is one of its pages, said once written (lesson_page).
void panel_page(int font, int size, int margin, std::span<const page_line> lines);

// Writes one line more on a page already in the panel, at its row (0 the first), in the
// page's font and size, over what is there: drawn in the panel's colour, it takes that
// line away again. Returns with the drawing window as the viewport, clipping on.
void panel_row(int font, int size, int margin, int row, const page_line& line);

}  // namespace found
