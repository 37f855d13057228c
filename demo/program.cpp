// The launcher as its entries (main.cpp, the page) hand it to the platform: its main and
// the reset a restart calls.
//
// Depends on: demo.h (every global), the platform interface.
#include "demo/demo.h"

namespace demo {

void reset() {
  inv_k = 0;
  grmode = 0;
  ref = nullptr;
  reset_graph();
  reset_waits();
  reset_box();
}

namespace {
const reset_function resets[] = {reset};
}  // namespace

const program_entry entry = {.name = "demo", .main = main, .resets = resets};

}  // namespace demo
