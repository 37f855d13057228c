// fontgen: builds the platform's four fonts from system font packages and writes them as a
// C++ source of tables in code page 866 order (the declarations are in fonts.h).
//   font 0: the 8x8 console font, mapped through its Unicode table;
//   fonts 1-3: Hershey stroke fonts, each a Latin set (letters, digits, punctuation) joined
//   with Cyrillic letters: for triplex and small the Hershey Cyrillic set, for sans-serif
//   letters in the design of its own Latin set (sans_cyrillic.h); the arrows at 1Ah and 1Bh
//   from the Hershey mathematical signs.
// Usage: fontgen HERSHEY_DIR LFF_FONT CONSOLE_FONT OUTPUT
//
// Depends on: hershey.h, lff.h through sans_cyrillic.h, psf.h, platform/graphics/cp866.h.
#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hershey.h"
#include "platform/graphics/cp866.h"
#include "platform/graphics/fonts.h"
#include "psf.h"
#include "sans_cyrillic.h"

namespace fontgen {
namespace {

using korvelin::kPenUp;
using Font = std::array<std::optional<Glyph>, 256>;  // code page 866 order

// What makes each stroke font: its table name, the file of its Latin set, the advance of
// a space and where its Cyrillic letters come from. The blanks are wide enough for the
// programs' overprinting, where a run of leading spaces must carry a coloured word past the
// words drawn before it.
enum class Cyrillic { hershey, sans_serif };
struct Recipe {
  const char* name;
  const char* latin;
  int blank;
  Cyrillic cyrillic;
};
constexpr Recipe kRecipes[] = {
    {"triplex", "rowmant.jhf", 16, Cyrillic::hershey},            // Roman triplex
    {"small", "rowmans.jhf", 16, Cyrillic::hershey},              // Roman simplex
    {"sans_serif", "futuram.jhf", 20, Cyrillic::sans_serif},      // sans-serif duplex
};

// The rows of every stroke font's box, the same in all three so that a text's height does
// not depend on the font: from the breve of the Hershey Й to the descenders.
constexpr int kBoxTop = -19, kBoxBottom = 17;

// The Hershey Cyrillic set (cyrillic.jhf) puts its letters at the ASCII positions given in
// the second string of each pair. Its capital Й lacks the breve, so Й comes from cyrilc_1.jhf;
// its small э is a copy of the capital, so э is built from с; neither set has Ё or ё, which
// are built from Е and е.
constexpr const char* kCyrillic = "cyrillic.jhf";
constexpr const char* kCyrillicAlphabetical = "cyrilc_1.jhf";
// The Hershey set of mathematical signs (mathlow.jhf) has → and ← at the places of i and k.
constexpr const char* kSigns = "mathlow.jhf";
constexpr char kRightArrowPlace = 'i', kLeftArrowPlace = 'k';

constexpr std::pair<const char*, const char*> kCyrillicPlaces[] = {
    {"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGD[HZIKLMNOPRSTYFX`JQW]$_CU^"},
    {"абвгдежзийклмнопрстуфхцчшщъыьюя", "abvgd{hzieklmnoprstyfx%jqw|&~u}"},
};

const Glyph& glyph_at(const std::vector<Glyph>& set, char ascii) {
  return set.at(static_cast<std::size_t>(ascii - ' '));
}

unsigned char cp866_of(const std::string& utf8_letter) {
  const std::string c = korvelin::cp866_from_utf8(utf8_letter);
  if (c.size() != 1 || c[0] == '?') throw std::runtime_error("no code page 866 form: " + utf8_letter);
  return static_cast<unsigned char>(c[0]);
}

// The UTF-8 letters of a string, one string each.
std::vector<std::string> letters(const std::string& utf8) {
  std::vector<std::string> out;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
      out.back() += c;
    } else {
      out.emplace_back(1, c);
    }
  }
  return out;
}

struct Extent {
  int min_x = INT_MAX, max_x = INT_MIN, min_y = INT_MAX, max_y = INT_MIN;
};

Extent extent_of(const Glyph& g) {
  Extent e;
  for (const auto& stroke : g.strokes) {
    for (const Point p : stroke) {
      e.min_x = std::min(e.min_x, p.x);
      e.max_x = std::max(e.max_x, p.x);
      e.min_y = std::min(e.min_y, p.y);
      e.max_y = std::max(e.max_y, p.y);
    }
  }
  return e;
}

// The minus sign of the Hershey sets stands in for the hyphen; at its full width a hyphenated
// line end reads as a dash, so the hyphen is the minus squeezed to half its width.
Glyph halved_width(Glyph g) {
  for (auto& stroke : g.strokes) {
    for (Point& p : stroke) p.x /= 2;
  }
  g.left /= 2;
  g.right /= 2;
  return g;
}

// A letter with two dots over it: the font's full stop, 8 units apart, 3 units above the letter.
Glyph with_dieresis(Glyph letter, const Glyph& stop) {
  const Extent le = extent_of(letter);
  const Extent se = extent_of(stop);
  const int centre = (le.min_x + le.max_x) / 2;
  const int dy = le.min_y - 3 - se.max_y;
  for (const int dx : {-4, 4}) {
    for (auto stroke : stop.strokes) {
      for (Point& p : stroke) p = {p.x - (se.min_x + se.max_x) / 2 + centre + dx, p.y + dy};
      letter.strokes.push_back(std::move(stroke));
    }
  }
  return letter;
}

// A reversed с with a bar from its middle to the bowl: the small э.
Glyph reversed_with_bar(Glyph letter) {
  for (auto& stroke : letter.strokes) {
    for (Point& p : stroke) p.x = -p.x;
  }
  letter = Glyph{-letter.right, -letter.left, std::move(letter.strokes)};
  const Extent e = extent_of(letter);
  const int middle = (e.min_y + e.max_y) / 2;
  letter.strokes.push_back({{(e.min_x + e.max_x) / 2, middle}, {e.max_x - 1, middle}});
  return letter;
}

// The sans-serif draws its strokes twice, one unit apart: a sign from a single-stroke set
// gets a second stroke one unit under each of its own.
Glyph doubled(Glyph g) {
  const std::size_t strokes = g.strokes.size();
  for (std::size_t s = 0; s < strokes; ++s) {
    std::vector<Point> under = g.strokes[s];
    for (Point& p : under) ++p.y;
    g.strokes.push_back(std::move(under));
  }
  return g;
}

// Some source glyphs draw on or past their right bound; widen the bounds to hold the strokes.
void fit_bounds(Glyph& g) {
  if (g.strokes.empty()) return;
  const Extent e = extent_of(g);
  g.left = std::min(g.left, e.min_x);
  g.right = std::max(g.right, e.max_x + 1);
}

// The Hershey Cyrillic complex set, with the letters it lacks or holds wrongly mended.
void add_hershey_cyrillic(Font& font, const std::string& dir) {
  const std::vector<Glyph> cyrillic = read_jhf(dir + "/" + kCyrillic);
  const std::vector<Glyph> alphabetical = read_jhf(dir + "/" + kCyrillicAlphabetical);
  for (const auto& [utf8, places] : kCyrillicPlaces) {
    const std::vector<std::string> list = letters(utf8);
    if (list.size() != std::string(places).size()) throw std::runtime_error("Cyrillic table");
    for (std::size_t i = 0; i < list.size(); ++i) font[cp866_of(list[i])] = glyph_at(cyrillic, places[i]);
  }
  font[cp866_of("Й")] = glyph_at(alphabetical, 'J');
  font[cp866_of("э")] = reversed_with_bar(*font[cp866_of("с")]);
  const Glyph& stop = glyph_at(cyrillic, '.');
  font[cp866_of("Ё")] = with_dieresis(*font[cp866_of("Е")], stop);
  font[cp866_of("ё")] = with_dieresis(*font[cp866_of("е")], stop);
}

Font build_stroke_font(const std::string& dir, const std::string& lff_font, const Recipe& recipe) {
  const std::vector<Glyph> latin = read_jhf(dir + "/" + recipe.latin);
  Font font;
  for (char c = '!'; c <= '~'; ++c) font[static_cast<unsigned char>(c)] = glyph_at(latin, c);
  font['-'] = halved_width(glyph_at(latin, '-'));
  font[' '] = Glyph{-recipe.blank / 2, recipe.blank - recipe.blank / 2, {}};
  if (recipe.cyrillic == Cyrillic::hershey) {
    add_hershey_cyrillic(font, dir);
  } else {
    for (auto& [code, glyph] : sans_cyrillic(latin, lff_font)) font[code] = std::move(glyph);
    const Glyph& stop = glyph_at(latin, '.');
    font[cp866_of("Ё")] = with_dieresis(*font[cp866_of("Е")], stop);
    font[cp866_of("ё")] = with_dieresis(*font[cp866_of("е")], stop);
  }
  const std::vector<Glyph> signs = read_jhf(dir + "/" + kSigns);
  const bool duplex = recipe.cyrillic == Cyrillic::sans_serif;
  for (const auto& [arrow, place] : {std::pair{"→", kRightArrowPlace}, std::pair{"←", kLeftArrowPlace}}) {
    const Glyph& g = glyph_at(signs, place);
    font[cp866_of(arrow)] = duplex ? doubled(g) : g;
  }
  for (auto& g : font) {
    if (g) fit_bounds(*g);
  }
  return font;
}

std::array<std::array<std::uint8_t, 8>, 256> build_bitmap_font(const std::string& path) {
  const std::vector<ConsoleGlyph> console = read_psf8(path);
  std::array<std::array<std::uint8_t, 8>, 256> table{};  // codes the font lacks stay blank
  for (int code = 0; code < 256; ++code) {
    const char32_t wanted = korvelin::unicode_from_cp866(static_cast<unsigned char>(code));
    if (wanted < U' ') continue;  // the control codes stay blank (the arrows among them are not)
    for (const ConsoleGlyph& g : console) {
      if (std::find(g.code_points.begin(), g.code_points.end(), wanted) != g.code_points.end()) {
        table[code] = g.rows;
        break;
      }
    }
  }
  return table;
}

// Coordinates are stored as signed bytes, -128 being the pen-up mark.
void check_fits(int v) {
  if (v <= -128 || v > 127) throw std::runtime_error("a coordinate does not fit a byte");
}

void emit_stroke_font(std::ostream& out, const Recipe& recipe, const Font& font) {
  std::ostringstream points, glyphs;
  int count = 0;
  for (int code = 0; code < 256; ++code) {
    const auto& g = font[code];
    if (!g) {
      glyphs << "    {0, 0, 0, 0},\n";
      continue;
    }
    const int first = count;
    for (std::size_t s = 0; s < g->strokes.size(); ++s) {
      std::vector<Point> stroke = g->strokes[s];
      if (s > 0) stroke.insert(stroke.begin(), Point{kPenUp, 0});
      for (const Point p : stroke) {
        points << (count == 0 ? "    " : count % 8 == 0 ? ",\n    " : ", ") << "{"
               << (p.x == kPenUp ? "kPenUp" : std::to_string(p.x)) << ", " << p.y << "}";
        ++count;
        if (p.x == kPenUp) continue;
        check_fits(p.x);
        if (p.y < kBoxTop || p.y >= kBoxBottom)
          throw std::runtime_error(std::string(recipe.name) + ": glyph " + std::to_string(code) + " leaves the box");
      }
    }
    check_fits(g->left);
    check_fits(g->right);
    glyphs << "    {" << g->left << ", " << g->right << ", " << first << ", " << count - first
           << "},  // " << code << "\n";
  }
  if (count > 0xFFFF) throw std::runtime_error(std::string(recipe.name) + ": too many points");
  const std::string n = recipe.name;
  out << "constexpr StrokePoint k_" << n << "_points[] = {\n" << points.str() << ",\n};\n"
      << "constexpr StrokeGlyph k_" << n << "_glyphs[256] = {\n" << glyphs.str() << "};\n"
      << "const StrokeFont " << n << "{" << kBoxTop << ", " << kBoxBottom << ", k_" << n << "_glyphs, k_"
      << n << "_points};\n\n";
}

void emit(std::ostream& out, const std::string& hershey_dir, const std::string& lff_font,
          const std::string& console_font) {
  out << "// Generated by tools/fontgen from the Hershey fonts in " << hershey_dir << ",\n// "
      << lff_font << " (lc_opengost-br by stranger573, SIL Open Font License 1.1)"
      << "\n// and the console font " << console_font << ". Do not edit.\n"
      << "#include \"platform/graphics/fonts.h\"\n\n"
      << "namespace korvelin::fontdata {\n\n";
  for (const Recipe& r : kRecipes) emit_stroke_font(out, r, build_stroke_font(hershey_dir, lff_font, r));
  out << "const std::uint8_t bitmap[256][8] = {\n";
  const auto table = build_bitmap_font(console_font);
  for (const auto& rows : table) {
    out << "    {";
    for (std::size_t r = 0; r < rows.size(); ++r) out << (r ? ", " : "") << int{rows[r]};
    out << "},\n";
  }
  out << "};\n\n}  // namespace korvelin::fontdata\n";
}

}  // namespace
}  // namespace fontgen

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: fontgen HERSHEY_DIR LFF_FONT CONSOLE_FONT OUTPUT\n";
    return 2;
  }
  try {
    std::ostringstream text;
    fontgen::emit(text, argv[1], argv[2], argv[3]);
    std::ofstream out(argv[4]);
    out << text.str();
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[4]);
  } catch (const std::exception& e) {
    std::cerr << "fontgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
