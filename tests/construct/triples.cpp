// Seeded random triples of face points; see triples.h.
#include "tests/construct/triples.h"

#include <algorithm>
#include <vector>

#include "construct/space.h"

namespace construct::test {

// Draws three points on the faces of a model, with the requested kind deciding how they are
// degenerate. triple first fills all three slots at random, then overwrites some or all of them
// for the kind, so a failed search still leaves a usable point. The drawing helpers build points
// from face vertices and take the face as convex, as does on_face. Draws share one random
// sequence, so adding or reordering one changes the triples after it.
vec3 triples::inside(int f) {
  const face& fc = face_at(f);
  // A convex mix of the vertices.
  std::vector<double> w;
  double sum = 0;
  // The lower bound of 0.01 keeps the sum above zero and gives each vertex some weight, so the
  // point stays off the edges.
  for (std::size_t i = 0; i < fc.vertices.size(); ++i) sum += w.emplace_back(uniform(0.01, 1));
  vec3 p;
  for (std::size_t i = 0; i < fc.vertices.size(); ++i) p = p + (w[i] / sum) * vertex(fc.vertices[i]);
  return p;
}

vec3 triples::on_edge(int f) {
  const face& fc = face_at(f);
  const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(fc.vertices.size())));
  const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
  return a + uniform(0, 1) * (b - a);
}

vec3 triples::at_vertex(int f) {
  const face& fc = face_at(f);
  return vertex(fc.vertices[static_cast<std::size_t>(pick(static_cast<int>(fc.vertices.size())))]);
}

// Of six equal chances, one gives an edge, one a vertex and four the inside.
vec3 triples::anywhere(int f) {
  switch (pick(6)) {
    case 0: return on_edge(f);
    case 1: return at_vertex(f);
    default: return inside(f);
  }
}

std::optional<vec3> triples::at_height(int f, double h) {
  const face& fc = face_at(f);
  std::vector<vec3> cuts;
  for (std::size_t i = 0; i < fc.vertices.size(); ++i) {
    const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
    // An edge from y 10 to y 30 is cut at height 15 a quarter of the way along. A level edge would
    // divide by zero; its neighbours supply its ends instead.
    if ((a.y - h) * (b.y - h) <= 0 && a.y != b.y) cuts.push_back(a + ((h - a.y) / (b.y - a.y)) * (b - a));
  }
  // A face that misses the height, or lies level, has no cuts.
  if (cuts.size() < 2) return std::nullopt;
  vec3 p = cuts[0] + uniform(0, 1) * (cuts[1] - cuts[0]);
  // Removes rounding, so points asked for at one height compare exactly equal.
  p.y = h;
  return p;
}

std::array<face_point, 3> triples::triple(int kind) {
  std::array<int, 3> f = {any_face(), any_face(), any_face()};
  std::array<face_point, 3> t;
  for (int i = 0; i < 3; ++i) t[static_cast<std::size_t>(i)] = point_on(f[static_cast<std::size_t>(i)], anywhere(f[static_cast<std::size_t>(i)]));
  const double top = std::max_element(m_.vertices.begin(), m_.vertices.end(), [](auto& a, auto& b) {
                       return a.at.y < b.at.y;
                     })->at.y;
  switch (kind) {
    case 0: break;  // as drawn
    case 1:         // two at one height
    case 2: {       // all three at one height
      const double h = pick(8) == 0 ? top : uniform(0, top);
      // Kind 1 replaces two points, kind 2 all three; a slot whose 20 tries all miss keeps its
      // first draw.
      for (int i = 0; i < kind + 1; ++i) {
        for (int tries = 0; tries < 20; ++tries) {
          const int g = any_face();
          if (const auto p = at_height(g, h)) {
            t[static_cast<std::size_t>(i)] = point_on(g, *p);
            break;
          }
        }
      }
      break;
    }
    case 3: {  // on the base
      for (int i = 0, n = 1 + pick(2); i < n; ++i) {
        // Two draws may pick the same slot, leaving just one replaced.
        t[static_cast<std::size_t>(pick(3))] = point_on(m_.base, anywhere(m_.base));
      }
      break;
    }
    case 4: {  // collinear: three points of one segment in a face, or of an edge
      const int g = any_face();
      const vec3 a = anywhere(g), b = pick(2) ? anywhere(g) : on_edge(g);
      t = {point_on(g, a), point_on(g, b), point_on(g, a + uniform(-0.2, 1.2) * (b - a))};
      // The factor can overshoot either end; the midpoint is on the face because both ends are.
      if (!on_face(g, t[2].at)) t[2] = point_on(g, a + 0.5 * (b - a));
      break;
    }
    case 5:  // two equal
      t[2] = t[pick(2)];
      break;
    case 6:  // on edges and at vertices only
      for (int i = 0; i < 3; ++i) {
        const int g = any_face();
        t[static_cast<std::size_t>(i)] = point_on(g, pick(2) ? on_edge(g) : at_vertex(g));
      }
      break;
    case 7: {  // all in one face
      const int g = any_face();
      for (int i = 0; i < 3; ++i) t[static_cast<std::size_t>(i)] = point_on(g, anywhere(g));
      break;
    }
    default: {  // nearly level: heights a few units apart
      // Needs a top of at least 15, or the range is reversed.
      const double h = uniform(5, top - 10), step = uniform(0.3, 3);
      for (int i = 0; i < 3; ++i) {
        for (int tries = 0; tries < 20; ++tries) {
          const int g = any_face();
          // With h 20 and step 2 the heights are 20, then 22 or 19, then 26 or 20.
          if (const auto p = at_height(g, h + step * i * (pick(2) ? 1 : -0.5) + (i == 2 ? step : 0))) {
            t[static_cast<std::size_t>(i)] = point_on(g, *p);
            break;
          }
        }
      }
      break;
    }
  }
  return t;
}

// Tests only the outline, so p must already lie in the face's plane.
bool triples::on_face(int g, const vec3& p) const {
  const face& fc = face_at(g);
  const vec3 p0 = vertex(fc.vertices[0]);
  const vec3 n = cross(vertex(fc.vertices[1]) - p0, vertex(fc.vertices[2]) - p0);
  vec3 c;
  for (const int v : fc.vertices) c = c + (1.0 / static_cast<double>(fc.vertices.size())) * vertex(v);
  for (std::size_t i = 0; i < fc.vertices.size(); ++i) {
    const vec3 a = vertex(fc.vertices[i]), b = vertex(fc.vertices[(i + 1) % fc.vertices.size()]);
    const vec3 side = cross(b - a, n);
    // Comparing with the centre's side makes the vertex winding irrelevant; the small margin
    // admits points on an edge.
    if (dot(p - a, side) * dot(c - a, side) < -1e-9) return false;
  }
  return true;
}

}  // namespace construct::test
