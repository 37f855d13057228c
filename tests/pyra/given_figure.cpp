// The tests call the program's routines in this process, outside a run: the foundation is
// given the program's tables before any test runs, as the program's entry gives them.
#include "pyra/pyra.h"

namespace {
[[maybe_unused]] const bool given = (pyra::entry.start(), true);
}  // namespace
