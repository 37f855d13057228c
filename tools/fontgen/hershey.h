// Reading Hershey fonts in the .jhf text form: one glyph a record, "NNNNNCCC" (a 5-character
// glyph number and a 3-character vertex count), then the left and right bounds and the
// vertices as character pairs offset from 'R', " R" lifting the pen. Long records wrap
// over several lines. A file holds the characters 32-127 in order.
//
// Depends on: the standard library only.
#pragma once

#include <string>
#include <vector>

namespace fontgen {

struct Point {
  int x, y;
};

// One glyph: polylines in font units (x right, y down) and its advance bounds.
struct Glyph {
  int left = 0, right = 0;
  std::vector<std::vector<Point>> strokes;
};

// The glyphs of a .jhf file in file order. Throws std::runtime_error naming the file and the
// record on malformed data.
std::vector<Glyph> read_jhf(const std::string& path);

}  // namespace fontgen
