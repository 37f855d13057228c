// The pupil's input in a lesson: keys with the Shift state they were typed with, and mouse
// clicks, read without busy waiting. Internal to the lesson modules.
//
// Depends on: the PC and DOS interfaces.
#pragma once

#include "foundation/found.h"

namespace found {

struct pupil_input {
  bool click = false;  // a left click at the screen pixel (x, y)
  int x = 0, y = 0;
  int scan = 0;        // a key: its scan code, its character (0 for an extended key) ...
  int ch = 0;
  bool shift = false;  // ... and whether Shift was held
  bool turned = false; // the waiting page turned by the teacher's controls (page_input)
};

// Waits for the next key or click. Ctrl+C meanwhile opens the exit confirmation, as ever.
pupil_input next_input();
// The same while a page waits for the pupil, which the teacher's controls can turn too.
pupil_input page_input();
// Forgets the keys and clicks that came before now.
void forget_input();

inline constexpr int kScanEnter = 0x1C, kScanBackspace = 0x0E, kScanEsc = 0x01, kScanF8 = 0x42, kScanF10 = 0x44;
inline constexpr int kScanLeft = 0x4B, kScanRight = 0x4D, kScanUp = 0x48, kScanDown = 0x50;

}  // namespace found
