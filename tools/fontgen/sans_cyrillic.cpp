// Building the sans-serif Cyrillic: Latin glyphs where the shapes are the same, the rest from
// an .lff stroke font mapped onto the Latin set's metrics, small letters as small capitals.
// Shapes stay in fractional font units until each glyph is finished, so that scaling twice
// rounds once.
//
// Depends on: hershey.h, lff.h, platform/graphics/cp866.h.
#include "sans_cyrillic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>

#include "lff.h"
#include "platform/graphics/cp866.h"

namespace fontgen {
namespace {

// Letters drawn as the Latin letter of the same shape.
constexpr std::pair<const char*, const char*> kAsLatin[] = {
    {"АВЕКМНОРСТХ", "ABEKMHOPCTX"},
    {"аеорсух", "aeopcyx"},
};
// Letters taken from the .lff font as they are.
constexpr const char* kFromLff = "БГДЖЗИЙЛПУФЦЧШЩЪЫЬЭЮЯбф";
// Small letters that are small capitals, with their capitals.
constexpr std::pair<const char*, const char*> kSmallCapitals = {"вгджзийклмнптцчшщъыьэюя",
                                                                "ВГДЖЗИЙКЛМНПТЦЧШЩЪЫЬЭЮЯ"};

struct Box {
  double min_x = std::numeric_limits<double>::max(), max_x = std::numeric_limits<double>::lowest();
  double min_y = std::numeric_limits<double>::max(), max_y = std::numeric_limits<double>::lowest();
  double width() const { return max_x - min_x; }
  double height() const { return max_y - min_y; }
};

Box box_of(const Outline& shape) {
  Box b;
  for (const auto& stroke : shape) {
    for (const PointF p : stroke) {
      b.min_x = std::min(b.min_x, p.x);
      b.max_x = std::max(b.max_x, p.x);
      b.min_y = std::min(b.min_y, p.y);
      b.max_y = std::max(b.max_y, p.y);
    }
  }
  return b;
}

Outline shape_of(const Glyph& g) {
  Outline shape;
  for (const auto& stroke : g.strokes) {
    auto& out = shape.emplace_back();
    for (const Point p : stroke) out.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  }
  return shape;
}

// A text of the tables below in code page 866, one byte a letter.
std::string cp866(const char* utf8) { return korvelin::cp866_from_utf8(utf8); }

// The Latin set's measures, from its own H and n: where .lff glyphs go and how small
// capitals shrink.
struct Metrics {
  double baseline;        // y of the baseline (y down)
  double x_height_ratio;  // x-height over capital height
  double small_width;     // a small letter's width over its capital's (n against H)
  int capital_gap, small_gap;  // room between the strokes and the bounds, each side
};

Metrics metrics_of(const std::vector<Glyph>& latin) {
  const Glyph& h = latin.at('H' - ' ');
  const Glyph& n = latin.at('n' - ' ');
  const Box hb = box_of(shape_of(h)), nb = box_of(shape_of(n));
  return {hb.max_y, nb.height() / hb.height(), nb.width() / hb.width(),
          static_cast<int>(hb.min_x) - h.left, static_cast<int>(nb.min_x) - n.left};
}

// An .lff glyph (y up) in the Latin set's units: its H laid over the Latin H. The .lff
// font's round letters overshoot the capital height and the baseline a little; the Latin
// set's do not, so an overshoot of up to kOvershoot units is taken back.
class LffMapping {
 public:
  LffMapping(const Outline& lff_h, const Outline& latin_h) {
    const Box from = box_of(lff_h), to = box_of(latin_h);
    sx_ = to.width() / from.width();
    sy_ = to.height() / from.height();
    from_base_ = from.min_y;
    to_base_ = to.max_y;
    to_top_ = to.min_y;
  }
  Outline operator()(Outline shape) const {
    for (auto& stroke : shape) {
      for (PointF& p : stroke) {
        p = {p.x * sx_, to_base_ - (p.y - from_base_) * sy_};
        if (p.y > to_base_ && p.y - to_base_ <= kOvershoot) p.y = to_base_;
        if (p.y < to_top_ && to_top_ - p.y <= kOvershoot) p.y = to_top_;
      }
    }
    return shape;
  }

 private:
  static constexpr double kOvershoot = 1.5;
  double sx_ = 1, sy_ = 1, from_base_ = 0, to_base_ = 0, to_top_ = 0;
};

// Each stroke twice, the copy one unit towards the inside of the letter (of its own loop, for
// a closed stroke): the weight of the Latin set, whose strokes are drawn so.
Outline doubled(const Outline& shape) {
  const Box whole = box_of(shape);
  Outline out = shape;
  for (const auto& stroke : shape) {
    if (stroke.size() < 2) continue;
    const bool closed = std::hypot(stroke.front().x - stroke.back().x, stroke.front().y - stroke.back().y) < 1e-6;
    const Box own = closed ? box_of(Outline{stroke}) : whole;
    const PointF centre{(own.min_x + own.max_x) / 2, (own.min_y + own.max_y) / 2};
    // Each piece's unit normal, turned towards the centre.
    std::vector<PointF> normals;
    for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
      const PointF a = stroke[i], b = stroke[i + 1];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      PointF n = length > 0 ? PointF{-(b.y - a.y) / length, (b.x - a.x) / length} : PointF{0, 0};
      if (n.x * (centre.x - (a.x + b.x) / 2) + n.y * (centre.y - (a.y + b.y) / 2) < 0) n = {-n.x, -n.y};
      normals.push_back(n);
    }
    auto& copy = out.emplace_back();
    for (std::size_t i = 0; i < stroke.size(); ++i) {
      PointF n{0, 0};
      if (i > 0) n = {n.x + normals[i - 1].x, n.y + normals[i - 1].y};
      if (i < normals.size()) n = {n.x + normals[i].x, n.y + normals[i].y};
      const double length = std::hypot(n.x, n.y);
      PointF q = length > 0 ? PointF{stroke[i].x + n.x / length, stroke[i].y + n.y / length} : stroke[i];
      // Never past the letter's own extent: a curve's copy keeps to its capital height and baseline.
      q = {std::clamp(q.x, whole.min_x, whole.max_x), std::clamp(q.y, whole.min_y, whole.max_y)};
      copy.push_back(q);
    }
  }
  return out;
}

Outline small_capital(Outline shape, const Metrics& m) {
  for (auto& stroke : shape)
    for (PointF& p : stroke) p = {p.x * m.small_width, m.baseline + (p.y - m.baseline) * m.x_height_ratio};
  return shape;
}

// The glyph in whole units, gap units of room each side, centred on x = 0.
Glyph finished(const Outline& shape, int gap) {
  const Box b = box_of(shape);
  const int min_x = static_cast<int>(std::lround(b.min_x)), max_x = static_cast<int>(std::lround(b.max_x));
  const int advance = max_x - min_x + 2 * gap;
  const int shift = -advance / 2 + gap - min_x;
  Glyph g{-advance / 2, advance - advance / 2, {}};
  for (const auto& stroke : shape) {
    auto& out = g.strokes.emplace_back();
    for (const PointF p : stroke) {
      const Point q{static_cast<int>(std::lround(p.x)) + shift, static_cast<int>(std::lround(p.y))};
      if (out.size() < 2 || q.x != out.back().x || q.y != out.back().y) out.push_back(q);
    }
  }
  return g;
}

}  // namespace

std::vector<std::pair<unsigned char, Glyph>> sans_cyrillic(const std::vector<Glyph>& latin,
                                                           const std::string& lff_path) {
  const std::map<char32_t, Outline> lff = read_lff(lff_path);
  const auto lff_glyph = [&](char32_t c) -> const Outline& {
    const auto it = lff.find(c);
    if (it == lff.end() || it->second.empty()) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
      throw std::runtime_error(lff_path + " has no glyph " + name);
    }
    return it->second;
  };
  const Metrics m = metrics_of(latin);
  const LffMapping to_latin(lff_glyph('H'), shape_of(latin.at('H' - ' ')));

  // Every capital's shape, for the small capitals, and whether it is single strokes yet.
  struct Capital {
    Outline shape;
    bool single;
  };
  std::map<unsigned char, Capital> capitals;
  std::vector<std::pair<unsigned char, Glyph>> out;
  for (const auto& [cyrillic, ascii] : kAsLatin) {
    const std::string letters = cp866(cyrillic);
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const auto code = static_cast<unsigned char>(letters[i]);
      const Glyph& g = latin.at(static_cast<std::size_t>(ascii[i] - ' '));
      capitals[code] = {shape_of(g), false};
      out.emplace_back(code, g);
    }
  }
  const std::string tall_smalls = cp866("бф");
  for (const char letter : cp866(kFromLff)) {
    const auto code = static_cast<unsigned char>(letter);
    Outline shape = to_latin(lff_glyph(korvelin::unicode_from_cp866(code)));
    const bool small = tall_smalls.find(letter) != std::string::npos;
    if (!small) capitals[code] = {shape, true};
    out.emplace_back(code, finished(doubled(shape), small ? m.small_gap : m.capital_gap));
  }
  const std::string smalls = cp866(kSmallCapitals.first), caps = cp866(kSmallCapitals.second);
  for (std::size_t i = 0; i < smalls.size(); ++i) {
    const Capital& c = capitals.at(static_cast<unsigned char>(caps[i]));
    const Outline shape = small_capital(c.shape, m);
    out.emplace_back(static_cast<unsigned char>(smalls[i]), finished(c.single ? doubled(shape) : shape, m.small_gap));
  }
  return out;
}

}  // namespace fontgen
