// The sans-serif font's Cyrillic letters in the design of its Latin set (Hershey futuram).
//
// Depends on: hershey.h (the Latin glyphs), lff.h (the Cyrillic source).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hershey.h"

namespace fontgen {

// The 64 letters А–я but Ё and ё, as (code page 866 code, glyph). A letter of the same shape as a
// Latin one is that Latin glyph (А is A, р is p); the other capitals, б and ф come from the
// sans-serif stroke font at lff_path (LibreCAD's lc_opengost-br), brought to the Latin set's
// capital height, baseline and width; the other small letters, which upright Cyrillic draws
// as small capitals, are their capitals brought down to the x-height (в is a small В, т a
// small Т). Strokes from the .lff font are doubled one unit inwards, as the Latin set's are.
// latin holds the characters 32-127 of the .jhf file in order.
std::vector<std::pair<unsigned char, Glyph>> sans_cyrillic(const std::vector<Glyph>& latin,
                                                           const std::string& lff_path);

}  // namespace fontgen
