// What the tetrahedron program gives its lessons: the tetrahedron drawn as a task draws it,
// and where its own letters S and O stand.
//
// Depends on: pyra.h (the tetrahedron), the foundation's lesson.
#include "pyra/pyra.h"

namespace pyra {

void draw_tetrahedron() { tetr(); }

// tetr writes S at (333, 106) and O at (333, 243), each 8x8, with a pixel around.
const construct::box figure_letters[2] = {{332, 105, 341, 114}, {332, 242, 341, 251}};

}  // namespace pyra
