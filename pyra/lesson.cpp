// What the tetrahedron program gives its lessons: the tetrahedron drawn as a task draws it.
//
// Depends on: pyra.h (the tetrahedron), the foundation's lesson.
#include "pyra/pyra.h"

namespace pyra {

void draw_tetrahedron() { tetr(); }

}  // namespace pyra
