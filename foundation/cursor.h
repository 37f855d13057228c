// The face legend (icon1, icon2), the face labels (txtgrn) and the face cursor (kursor),
// by which the three points of a task are chosen on the figure's faces without a key.
// All draw in the drawing window.
//
// Depends on: figure.h (the face table, masked spans), keyboard.h, the graphics and DOS
// interfaces.
#pragma once

#include "foundation/found.h"

namespace found {

// Draws the face legend at the left of the drawing window: one row per face.
void icon1();

// Moves the cursor from its tip (*x, *y) (box corner (xc, yc) = tip - 14) to the tips pnt[0],
// pnt[1], pnt[2] in turn; at each it shows the label of face digit ngrn[k], marks the point
// with a circle in the face colour and pauses 300 ms. Out: b[k] = pnt[k] as doubles,
// col[k] = the face colour, (*x, *y) = the last tip. One pace() per step of the motion.
void kursor(point* b, double* x, double* y, int xc, int yc, int* col, pointtype* pnt, int* ngrn);

// Highlights the legend row of face digit num ('1' = 49 ...) and leaves the face colour
// set; a digit outside the figure's faces does nothing.
void txtgrn(int num);

// Removes the whole legend, labels included.
void icon2();

}  // namespace found
