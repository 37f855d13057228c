// Vector arithmetic in space and the crossing of two lines, for the planner's own use.
//
// Depends on: model.h, tolerance.h, the standard library.
#pragma once

#include <cmath>
#include <optional>

#include "construct/model.h"
#include "construct/tolerance.h"

namespace construct {

inline vec3 operator+(const vec3& a, const vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(const vec3& a, const vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(double k, const vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec3 cross(const vec3& a, const vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(const vec3& a) { return std::sqrt(dot(a, a)); }
inline double distance(const vec3& a, const vec3& b) { return norm(a - b); }
inline vec3 unit(const vec3& a) { return (1 / norm(a)) * a; }

// The distance from p to the line through `through` along `dir`.
inline double distance_to_line(const vec3& p, const vec3& through, const vec3& dir) {
  return norm(cross(p - through, dir)) / norm(dir);
}

// Whether two directions are parallel: the sine of their angle at most `sine`.
inline bool parallel(const vec3& d1, const vec3& d2, double sine) {
  return norm(cross(d1, d2)) <= sine * norm(d1) * norm(d2);
}

// Where the lines p1 + s d1 and p2 + t d2 cross: the midpoint of their closest points, when
// they are not parallel and come within the policy's `meet` of each other.
inline std::optional<vec3> meet(const vec3& p1, const vec3& d1, const vec3& p2, const vec3& d2,
                                const tolerance& tol) {
  if (parallel(d1, d2, tol.parallel_sine)) return std::nullopt;
  const vec3 w = p1 - p2;
  const double a = dot(d1, d1), b = dot(d1, d2), c = dot(d2, d2), d = dot(d1, w), e = dot(d2, w);
  const double den = a * c - b * b;
  const double s = (b * e - c * d) / den, t = (a * e - b * d) / den;
  const vec3 q1 = p1 + s * d1, q2 = p2 + t * d2;
  if (distance(q1, q2) > tol.meet) return std::nullopt;
  return 0.5 * (q1 + q2);
}

}  // namespace construct
