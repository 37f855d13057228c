// The chooser's rules as pure functions: how the highlight moves from pass to pass, and how
// a child's return sets the number of cube passes, whose parity picks the next program.
//
// Depends on: demo.h (turn).
#include "demo/demo.h"

namespace demo {

// The green arrow always points at the figure highlighted next; a cube pass counts.
turn next_turn(turn t) {
  if (cube_turn(t)) return {t.num_k + 1, RED, GREEN};
  return {t.num_k, GREEN, RED};
}

// hexa done: a run of 4 cube passes leads to pyra; pyra done: 5 lead to hexa again. A start
// that failed leaves the count, so the same program is chosen again.
int inv_k_after(bool hexa, int status, int old_inv_k) {
  if (status != 0) return old_inv_k;
  return hexa ? 4 : 5;
}

}  // namespace demo
