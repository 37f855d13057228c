// The launcher's side of the window channel in the page: nothing to make or to pass on, since
// the child's instance draws into the page's canvas and takes the page's keys itself.
#include "platform/host/child_screen.h"

namespace korvelin {

ChildScreen::~ChildScreen() = default;

// Every child that a launcher in the page starts shows in the canvas.
bool ChildScreen::open(std::string*) {
  drew_ = true;
  return true;
}

void ChildScreen::spawned() {}

std::string ChildScreen::take_messages(bool* hung_up) {
  *hung_up = false;
  return {};
}

std::string ChildScreen::tick(bool* closed) {
  *closed = false;
  return {};
}

}  // namespace korvelin
