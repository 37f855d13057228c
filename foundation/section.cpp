// The hatch of a finished section; see hatch.h.
//
// Depends on: keyboard.h, the graphics interface.
#include "foundation/hatch.h"

#include "foundation/keyboard.h"

namespace found {

void flood(const point* pa) {
  setfillstyle(HATCH_FILL, LIGHTBLUE);
  const int x = trunc_int((pa[0].x + pa[1].x + pa[2].x) / 3);
  const int y = trunc_int((pa[0].y + pa[1].y + pa[2].y) / 3);
  mask_keyboard();
  floodfill(x, y, GREEN);
  unmask_keyboard();
}

}  // namespace found
