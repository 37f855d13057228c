// The level section: all three points at one height, the plane parallel to the base and no
// trace; in each face the line through a known point parallel to the face's base edge.
//
// Depends on: methods.h.
#include "construct/methods.h"

namespace construct {

namespace {

bool along_base_edge(construction& c, int f, bool) {
  const int e = c.base_edge(f);
  if (e < 0) return false;
  c.parallel_to_edge(f, c.known_in(f)[0], e);
  return true;
}

}  // namespace

void by_parallels(construction& c) {
  c.open_page(page_template::parallel_base);
  c.emit({step_kind::note, {}, {}, -1, -1});  // a page of its own: each face's line has its page
  c.faces(along_base_edge);  // stuck or not, what is found is hatched
  c.hatch();
}

}  // namespace construct
