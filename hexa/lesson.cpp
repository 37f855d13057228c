// What the cube program gives its lessons: the cube drawn as a task draws it.
//
// Depends on: hexa.h (the cube), the foundation's lesson.
#include "hexa/hexa.h"

namespace hexa {

void draw_cube() { kub(kb); }

}  // namespace hexa
