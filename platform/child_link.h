// The launcher's link to a child program that system() starts: the child's environment (its
// start count, the package's speed, the mode the launcher's chooser set) and, in a window, the
// launcher's window lent to it through the channel while it runs.
//
// Depends on: host/child.h, host/child_screen.h (the channel's launcher side), host/display.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/display.h"

namespace korvelin {

struct ChildStart {
  std::string launcher;           // the running program, for its error line
  std::string name;               // the child's bare name
  int run = 1;                    // the child's start count
  int speed = kNormalSpeed;       // the package's speed, which the child starts at
  std::optional<bool> exercise;   // the mode the launcher's chooser set, if it did
  Display* window = nullptr;      // the launcher's window, lent to the child; null: none
};

struct ChildOutcome {
  int status = 0;
  std::optional<int> speed;       // with the window lent: the package's speed as the child left it
  bool drew = false;              // the child showed a picture in the window
  bool window_closed = false;     // the user closed the window while the child ran
};

// The child's environment: KORVELIN_CHANNEL= comes last, its value (the channel's descriptor)
// added when the window is lent.
std::vector<std::string> child_env(int run, int speed, std::optional<bool> exercise);

// Runs the child to its end; nullopt when the window could not be lent to it (said on standard
// error: the child did not start).
std::optional<ChildOutcome> start_child(const ChildStart& s);

}  // namespace korvelin
