// The figure as the construction planner sees it: vertices in space, faces with their legend
// digits, the base face, the parallel projection to drawing-window pixels and the drawing
// window. The programs build it from their own tables with cube() or tetrahedron().
//
// Depends on: the standard library only.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace construct {

// A point in space; y is the height (the base plane is y = 0).
struct vec3 {
  double x = 0, y = 0, z = 0;
};

// A point of the drawing window, in pixels (y down).
struct pixel {
  double x = 0, y = 0;
};

// The parallel projection: the pixel of (x, y, z) is origin + x * ax + y * ay + z * az.
struct projection {
  pixel origin, ax, ay, az;
  pixel operator()(const vec3& p) const {
    return {origin.x + p.x * ax.x + p.y * ay.x + p.z * az.x,
            origin.y + p.x * ax.y + p.y * ay.y + p.z * az.y};
  }
};

// The drawing window in its own pixels, both corners inclusive.
struct window_rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(const pixel& p) const {
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
  }
};

// One face: its legend digit, its name as the narration uses it (the legend's adjective in
// the genitive: "верхней" for "ВЕРХ. ГРАНЬ"), its vertices in order around, and whether the
// drawing shows it from behind (a line on it is drawn dashed, as the figure's hidden edges).
struct face {
  int digit = 0;
  std::string name;
  std::vector<int> vertices;
  bool hidden = false;
};

// A known point of the figure: a vertex, or a point the drawing names (the tetrahedron's O).
// name is empty for an unnamed vertex.
struct known_point {
  vec3 at;
  std::string name;
};

struct model {
  std::vector<known_point> vertices;  // the faces' vertices first, then extra named points
  std::vector<face> faces;
  int base = 0;                       // index into faces of the face on the base plane
  projection to_pixel;
  window_rect window;
};

// The cube (a box) from its eight corners: upper front left, upper front right, upper back
// right, upper back left, then the lower four in the same order (the order of the cube
// program's edge table). Faces as its legend numbers them: 1 front, 2 left, 3 top, 4 right,
// 5 bottom (the base), 6 back; the left, bottom and back faces hidden (the drawing dashes
// the edges of the lower back left corner).
model cube(const std::array<vec3, 8>& corners, const projection& to_pixel, const window_rect& window);

// The tetrahedron from its apex S and the base vertices right back, front, left back (the
// tetrahedron program's v[1], v[2], v[3]). Faces as its legend numbers them: 1 left
// (S, left back, front), 2 right (S, front, right back), 3 back (S, right back, left back),
// 4 bottom (the base). The apex is named "S" and its foot on the base, a known point, "O".
// The back face and the base are hidden (the drawing dashes the edge between them).
model tetrahedron(const vec3& apex, const std::array<vec3, 3>& base, const projection& to_pixel,
                  const window_rect& window);

}  // namespace construct
