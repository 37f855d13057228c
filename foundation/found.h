// The figure programs' shared foundation: its namespace, the platform's services brought
// into it, and the two point types both programs compute with.
//
// Depends on: the platform interface (korvelin/program.h).
#pragma once

#include <cstdint>

#include "korvelin/program.h"

namespace found {

using namespace korvelin;
using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;

// A point of the plane: drawing-window pixels (y down) or model-plane coordinates.
struct point {
  double x, y;
};

// A point in space; y is the height.
struct pttype {
  double x, y, z;
};

// A coordinate handed to a drawing call: truncated toward zero to a 16-bit int, as the old
// conversion did. Values beyond the 16-bit range (far intersections) are held at its ends
// instead of being undefined.
constexpr int trunc_int(double v) {
  if (!(v > -32769.0)) return v != v ? 0 : -32768;  // NaN gives 0
  if (!(v < 32768.0)) return 32767;
  return static_cast<int>(v);
}

}  // namespace found
