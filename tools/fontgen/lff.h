// Reading LibreCAD's stroke fonts (.lff, Debian librecad-data): a glyph is "[XXXX] c" (its
// code point in hex) followed by one line per polyline, vertices "x,y" separated by ';' in
// font units with y up. A vertex "x,y,Ab" is reached by an arc of bulge b (the tangent of a
// quarter of the arc's angle, positive counter-clockwise); a line "CXXXX" draws the glyph
// of that code point too.
//
// Depends on: the standard library only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace fontgen {

struct PointF {
  double x, y;
};

// Polylines, arcs already turned into short straight segments, references resolved.
using Outline = std::vector<std::vector<PointF>>;

// The glyphs of an .lff file by code point. Throws std::runtime_error naming the file and
// the line on malformed data.
std::map<char32_t, Outline> read_lff(const std::string& path);

}  // namespace fontgen
