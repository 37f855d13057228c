// The two figures' models from the corners the programs pass.
//
// Depends on: model.h.
#include "construct/model.h"

namespace construct {

// Each model stores the corners in the order the caller gives them, and each face names its
// vertices by index into that list, so reordered corners would put a face's name and hidden flag
// on another side.
model cube(const std::array<vec3, 8>& corners, const projection& to_pixel, const window_rect& window) {
  model m;
  for (const vec3& c : corners) m.vertices.push_back({c, ""});
  m.faces = {
      {1, "фронтальной", {4, 5, 1, 0}}, {2, "левой", {4, 0, 3, 7}, true}, {3, "верхней", {0, 1, 2, 3}},
      {4, "правой", {5, 6, 2, 1}}, {5, "нижней", {4, 7, 6, 5}, true}, {6, "задней", {7, 3, 2, 6}, true},
  };
  // An index into faces, not a legend digit: entry 4 carries digit 5.
  m.base = 4;
  m.to_pixel = to_pixel;
  m.window = window;
  return m;
}

model tetrahedron(const vec3& apex, const std::array<vec3, 3>& base, const projection& to_pixel,
                  const window_rect& window) {
  model m;
  // O is the apex dropped to y = 0; standing last, at index 4, it leaves the faces' indices 0 to 3
  // alone.
  m.vertices = {{apex, "S"}, {base[0], ""}, {base[1], ""}, {base[2], ""}, {{apex.x, 0, apex.z}, "O"}};
  m.faces = {
      {1, "левой", {0, 3, 2}},
      {2, "правой", {0, 2, 1}},
      {3, "задней", {0, 1, 3}, true},
      {4, "нижней", {1, 2, 3}, true},
  };
  m.base = 3;
  m.to_pixel = to_pixel;
  m.window = window;
  return m;
}

}  // namespace construct
