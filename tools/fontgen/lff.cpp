// Reading .lff stroke fonts (see lff.h for the format).
//
// Depends on: the standard library only.
#include "lff.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace fontgen {
namespace {

constexpr double kArcStep = std::numbers::pi / 8;  // the angle one straight piece of an arc spans
constexpr int kMaxDepth = 4;                        // references within references

// The arc from a to b of the given bulge, as points after a (b included).
void append_arc(std::vector<PointF>& out, PointF a, PointF b, double bulge) {
  // The bulge is the tangent of a quarter of the angle, so a bulge of 1 gives 4 * atan(1) = pi, a
  // half circle. It must not be 0, which would divide by zero below.
  const double angle = 4 * std::atan(bulge);
  const double dx = b.x - a.x, dy = b.y - a.y;
  // The centre lies on the chord's perpendicular, (1 - b^2) / 4b chords from its middle.
  const double f = (1 - bulge * bulge) / (4 * bulge);
  // For a bulge of 1 the factor f is 0 and the centre is the chord's middle; a negative bulge puts
  // the centre on the other side.
  const PointF centre{(a.x + b.x) / 2 - dy * f, (a.y + b.y) / 2 + dx * f};
  const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
  const double start = std::atan2(a.y - centre.y, a.x - centre.x);
  // A half circle gets pi / (pi / 8) = 8 pieces; even a flat arc gets 2, so that it keeps a point
  // off its chord.
  const int pieces = std::max(2, static_cast<int>(std::ceil(std::abs(angle) / kArcStep)));
  for (int i = 1; i < pieces; ++i) {
    const double t = start + angle * i / pieces;
    out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
  }
  // Added as given, not computed, so that rounding cannot shift the point where the next piece
  // starts.
  out.push_back(b);
}

// Kept as text because a reference may name a glyph that comes later in the file.
struct Raw {
  std::vector<std::string> lines;  // polylines and references as written
  int line_number = 0;             // where the glyph starts, for errors
};

// Works in two passes: read() first files every line under its glyph in raw_, then outline() turns
// each glyph into points, following references through the complete map.
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  std::map<char32_t, Outline> read() {
    std::ifstream in(path_);
    if (!in) throw std::runtime_error("cannot read " + path_);
    Raw* current = nullptr;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '[') {
        const std::size_t close = line.find(']');
        if (close == std::string::npos) fail(number, "a glyph header without ]");
        // Pointers to std::map elements stay valid when later headers insert more. A code that
        // appears twice gathers the lines of both places.
        current = &raw_[code_point(line.substr(1, close - 1), number)];
        current->line_number = number;
      } else if (!current) {
        fail(number, "strokes before the first glyph");
      } else {
        current->lines.push_back(line);
      }
    }
    std::map<char32_t, Outline> glyphs;
    for (const auto& [code, raw] : raw_) glyphs[code] = outline(raw, 0);
    return glyphs;
  }

 private:
  [[noreturn]] void fail(int line, const std::string& why) const {
    throw std::runtime_error(path_ + ":" + std::to_string(line) + ": " + why);
  }

  char32_t code_point(const std::string& hex, int line) const {
    std::size_t used = 0;
    unsigned long v = 0;
    try {
      v = std::stoul(hex, &used, 16);
    } catch (const std::exception&) {
      fail(line, "not a code point: " + hex);
    }
    // stoul stops at the first character that is no hex digit: "41G" would pass as 41 if the
    // number of characters used were not compared.
    if (used != hex.size() || v > 0x10FFFF) fail(line, "not a code point: " + hex);
    return static_cast<char32_t>(v);
  }

  Outline outline(const Raw& raw, int depth) const {
    // The glyph itself is depth 0, so four levels of references pass and a fifth fails. This also
    // ends glyphs that refer to each other in a circle.
    if (depth > kMaxDepth) fail(raw.line_number, "references nested too deep");
    Outline out;
    for (const std::string& line : raw.lines) {
      if (line[0] == 'C') {
        const auto it = raw_.find(code_point(line.substr(1), raw.line_number));
        if (it == raw_.end()) fail(raw.line_number, "a reference to a missing glyph: " + line);
        for (auto& polyline : outline(it->second, depth + 1)) out.push_back(std::move(polyline));
        continue;
      }
      out.push_back(polyline(line, raw.line_number));
    }
    return out;
  }

  std::vector<PointF> polyline(const std::string& line, int number) const {
    std::vector<PointF> points;
    std::istringstream vertices(line);
    for (std::string vertex; std::getline(vertices, vertex, ';');) {
      PointF p{};
      double bulge = 0;
      char comma = 0, a = 0;
      std::istringstream v(vertex);
      if (!(v >> p.x >> comma >> p.y) || comma != ',') fail(number, "not a vertex: " + vertex);
      // One more character after y means that a bulge must follow.
      if (v >> comma) {
        if (comma != ',' || !(v >> a >> bulge) || a != 'A') fail(number, "not a vertex: " + vertex);
      }
      // The arc starts at the previous point and adds p itself. A first vertex has no previous
      // point, so its bulge is ignored.
      if (bulge != 0 && !points.empty()) append_arc(points, points.back(), p, bulge);
      else points.push_back(p);
    }
    if (points.empty()) fail(number, "an empty polyline");
    return points;
  }

  std::string path_;
  std::map<char32_t, Raw> raw_;
};

}  // namespace

std::map<char32_t, Outline> read_lff(const std::string& path) { return Reader(path).read(); }

}  // namespace fontgen
