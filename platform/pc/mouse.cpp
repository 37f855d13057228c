// The mouse driver: the services a program asks INT 33h for.
#include "platform/pc/pc.h"

namespace korvelin {

void mouse_service(Mouse& mouse, REGPACK& r) {
  switch (r.r_ax) {
    case 0x0000:
      mouse.presses = 0;
      mouse.queue.clear();
      r.r_ax = 0xFFFF;
      r.r_bx = 2;
      break;
    case 0x0005:
      if (r.r_bx != 0) {  // only the left button is ever pressed
        r.r_ax = 0;
        r.r_bx = 0;
        break;
      }
      r.r_ax = 0;  // a click is over by the time it is seen: no button is down
      r.r_bx = static_cast<std::uint16_t>(mouse.presses);
      r.r_cx = static_cast<std::uint16_t>(mouse.x);
      r.r_dx = static_cast<std::uint16_t>(mouse.y);
      mouse.presses = 0;
      mouse.queue.clear();
      break;
    case kTakePress:
      r.r_bx = 0;
      if (mouse.queue.empty()) break;
      r.r_bx = 1;
      r.r_cx = static_cast<std::uint16_t>(mouse.queue.front().x);
      r.r_dx = static_cast<std::uint16_t>(mouse.queue.front().y);
      mouse.queue.pop_front();
      break;
    default:
      break;
  }
}

}  // namespace korvelin
