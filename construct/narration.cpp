// The page templates of the construction's narration and their filling.
//
// Depends on: narration.h.
#include "construct/narration.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace construct {

namespace {

using enum slot;

// Turns a page's template and names into lines of narration, and cuts long text into parts that
// fit the rows of a page. A template is found by its enumerator's value, so the entries must stand
// in the enum's order with hatch_thin last. In the text, {k} takes the k-th name and {k:one|many}
// picks the word that agrees with how many names the k-th one lists; the slot list after the text
// says what kind of name each k expects. page_lines fills a page through filled_lines, while
// slot_values gives sample values for each kind of slot.
const std::array<page_text, static_cast<std::size_t>(page_template::hatch_thin) + 1> kTemplates = {{
    {page_template::face_section,
     {"   Точки A, B и C лежат в плоскости {0} грани.",
      "Секущая плоскость совпадает с плоскостью этой",
      "грани: сечение - сама грань."},
     {face}},
    {page_template::parallel_base,
     {"   Точки A, B и C лежат на одной высоте: секущая",
      "плоскость параллельна плоскости основания, следа",
      "у нее нет. Через точки проведем прямые, параллель-",
      "ные ребрам нижней грани."},
     {}},
    {page_template::internal_method,
     {"   Точки следа лежат далеко за пределами чертежа:",
      "построим сечение методом внутреннего проектирования.",
      "   Проведем {0:перпендикуляр|перпендикуляры} к плоскости основания:",
      "{0}.",
      "   Получим {1:проекцию точки|проекции точек} на основание: {1}."},
     {lines, new_points}},
    {page_template::plumb,
     {"   Проведем {0:перпендикуляр|перпендикуляры} к плоскости основания:",
      "{0}.",
      "   Получим {1:проекцию точки|проекции точек} на основание: {1}."},
     {lines, new_points}},
    {page_template::trace_points,
     {"   Найдем точку пересечения прямой {0} и ее",
      "проекции {1}. Получим т. {2} - точку следа."},
     {line, line, new_point}},
    {page_template::trace,
     {"   Через точки {0} и {1} проведем прямую {2} -",
      "линию пересечения секущей плоскости и плоскости",
      "основания ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."},
     {point, point, line}},
    {page_template::trace_parallel,
     {"   Прямая {0} параллельна плоскости основания, а",
      "значит, и следу. Через т. {1} проведем прямую,",
      "параллельную {0} ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."},
     {line, point}},
    {page_template::trace_vertical,
     {"   Секущая плоскость вертикальна: проекции ее точек",
      "лежат на ее следе. Через точки {0} и {1} проведем",
      "прямую {2} ( СЛЕД СЕКУЩЕЙ ПЛОСКОСТИ )."},
     {point, point, line}},
    {page_template::base_side,
     {"   След{0} пересекает ребра нижней грани в точках",
      "{1} и {2}. Получим сторону сечения {1}{2}."},
     {trace, new_point, new_point}},
    {page_template::face_by_trace,
     {"   Продолжим ребро нижней грани, общее с {0}",
      "гранью, до пересечения со следом{1}: т. {2}.",
      "   В плоскости {0} грани проведем прямую через",
      "т. {3} и т. {2}. Получим {4:точку|точки} сечения {4}."},
     {face, trace, new_point, point, new_points}},
    {page_template::face_parallel_trace,
     {"   Плоскость {0} грани параллельна основанию.",
      "Через т. {1} проведем прямую, параллельную следу{2}.",
      "Получим {3:точку|точки} сечения {3}."},
     {face, point, trace, new_points}},
    {page_template::face_parallel_edge,
     {"   В плоскости {0} грани через т. {1} проведем",
      "прямую, параллельную ребру нижней грани.",
      "Получим {2:точку|точки} сечения {2}."},
     {face, point, new_points}},
    {page_template::face_join,
     {"   Соединим точки {0} и {1}, лежащие в плоскости",
      "{2} грани. Получим сторону сечения {0}{1}."},
     {point, point, face}},
    {page_template::face_through,
     {"   В плоскости {0} грани проведем прямую через",
      "т. {1} и т. {2}. Получим {3:точку|точки} сечения {3}."},
     {face, point, point, new_points}},
    {page_template::internal_edge,
     {"   Через ребро {0} и {1} граней проведем",
      "вертикальную плоскость. Ее след пересечет проекции",
      "{2} в точках {3}.",
      "Вертикали через них пересекут {4}",
      "в точках {5}. Прямая {6} пересечет ребро",
      "в точке сечения {7}."},
     {face, face, lines, new_points, lines, new_points, line, new_point}},
    {page_template::internal_vertical,
     {"   Через ребро {0} и {1} граней и т. {2}",
      "проведем вертикальную плоскость. Ее след пересечет",
      "проекцию {3} в т. {4}, вертикаль через нее -",
      "прямую {5} в т. {6}. Прямая {2}{6} пересечет",
      "ребро в точке сечения {7}."},
     {face, face, point, line, new_point, line, new_point, new_point}},
    {page_template::hatch,
     {"   Соединим точки сечения на ребрах. Получим",
      "сечение - {0} {1}."},
     {polygon, chain}},
    {page_template::beyond,
     {"   Точка {0} лежит за пределами чертежа: стрелка",
      "у края чертежа показывает, в какой она стороне."},
     {point}},
    {page_template::hatch_thin,
     {"   Соединим точки сечения на ребрах. Получим",
      "сечение - {0} {1}.",
      "   Секущая плоскость видна почти с ребра: на чертеже",
      "сечение - узкая полоска, его только обведем."},
     {polygon, chain}},
}};

// Point names the plans give: the chosen points, their projections, the trace points, the
// figure's named points and the lettered points with indices.
std::vector<std::string> point_names() {
  std::vector<std::string> out = {"A", "B", "C", "A1", "B1", "C1", "P", "X", "S", "O"};
  for (const char* letter : {"K", "T", "Q", "R"}) {
    // Indices start at 1 because namer raises its counter before using it, so the first of a
    // series is K1, not K0.
    for (int i = 1; i <= kMaxIndex; ++i) out.push_back(letter + std::to_string(i));
  }
  return out;
}

// A count other than 1 or 2 gives three names, so callers keep to 1 to 3: K1 with 3 becomes "K1,
// K1 и K1".
std::string repeated_list(const std::string& name, int count) {
  if (count == 1) return name;
  if (count == 2) return name + " и " + name;
  return name + ", " + name + " и " + name;
}

}  // namespace

std::span<const page_text> templates() { return kTemplates; }

// The entry is taken by position and its own id is not compared; a value past the table throws
// std::out_of_range.
const page_text& text_of(page_template id) { return kTemplates.at(static_cast<std::size_t>(id)); }

// Every value repeats a single name instead of combining different ones, so the lists grow in step
// with the number of names and not with their pairs: a line comes out as "AA", never as "AB".
std::vector<std::string> slot_values(slot s) {
  const std::vector<std::string> names = point_names();
  std::vector<std::string> out;
  switch (s) {
    case point:
    case new_point:
      return names;
    case points:
    case new_points:
      for (const std::string& n : names) {
        // One name brings out the singular of a {k:one|many} word, two and three the plural.
        for (int k = 1; k <= 3; ++k) out.push_back(repeated_list(n, k));
      }
      return out;
    case line:
      for (const std::string& n : names) out.push_back(n + n);
      return out;
    case trace:
      // The empty value is an unnamed trace. A named one brings its own leading space, since the
      // templates write "След{0}" with none before the slot.
      out.push_back("");
      for (const std::string& n : names) out.push_back(" " + n + n);
      return out;
    case lines:
      for (const std::string& n : names) {
        for (int k = 1; k <= 3; ++k) out.push_back(repeated_list(n + n, k));
      }
      return out;
    case face:
      return {"фронтальной", "левой", "верхней", "правой", "нижней", "задней"};
    case polygon:
      return {"треугольник", "четырехугольник", "пятиугольник", "шестиугольник"};
    case chain:
      for (const std::string& n : names) {
        std::string c = n + n;
        // The name is appended before the value is stored, so k is the number of names in it: from
        // "AA" the first value is "AAA" and the last has six, matching the triangle to the hexagon
        // above.
        for (int k = 3; k <= 6; ++k) out.push_back(c += n);
      }
      return out;
  }
  return out;
}

// Counts the joints and adds one: "A, B и C" has one comma and one "и", so 3. An empty string also
// counts as 1.
int names_in(const std::string& list) {
  int n = 1;
  for (const std::string joint : {", ", " и "}) {
    for (std::size_t at = list.find(joint); at != std::string::npos; at = list.find(joint, at + 1)) ++n;
  }
  return n;
}

std::vector<std::string> filled_lines(std::span<const std::string_view> lines, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string_view l : lines) {
    std::string filled;
    for (std::size_t i = 0; i < l.size(); ++i) {
      // A slot number is a single digit, and a brace not followed by one is copied as plain text.
      // The length test comes first so that l[i + 2] can be read.
      const bool slot_mark = l[i] == '{' && i + 2 < l.size() && l[i + 1] >= '0' && l[i + 1] <= '9';
      if (slot_mark && l[i + 2] == '}') {
        filled += names.at(static_cast<std::size_t>(l[i + 1] - '0'));
        // Steps over the digit and the closing brace; the inserted name is not scanned for slots
        // of its own.
        i += 2;
      } else if (slot_mark && l[i + 2] == ':') {  // {k:one|many}
        const std::size_t bar = l.find('|', i), end = l.find('}', i);
        // A bar found after the closing brace belongs to a later word, so it is refused like a
        // missing one.
        if (bar == std::string::npos || end == std::string::npos || bar > end) {
          throw std::invalid_argument("page: a template's word in agreement is not closed");
        }
        const bool one = names_in(names.at(static_cast<std::size_t>(l[i + 1] - '0'))) == 1;
        // In "{1:ab|abc}" at i = 0 the bar is at 5 and the end at 9: the singular is two
        // characters from 3, the plural three from 6.
        filled += one ? l.substr(i + 3, bar - i - 3) : l.substr(bar + 1, end - bar - 1);
        i = end;
      } else {
        filled += l[i];
      }
    }
    out.push_back(filled);
  }
  return out;
}

std::vector<std::string> page_lines(const page& p) {
  const page_text& t = text_of(p.id);
  // Checked before filling because names.at would notice only a missing name; a surplus one would
  // pass silently.
  if (p.names.size() != t.slots.size()) throw std::invalid_argument("page: wrong number of names");
  return filled_lines(t.lines, p.names);
}

std::vector<std::vector<std::string>> page_parts(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> parts;
  for (std::size_t from = 0; from < lines.size();) {
    std::size_t end = std::min(lines.size(), from + kPageRows);
    if (end < lines.size()) {
      // Searching backwards gives the longest part that ends on a full stop. The part's first line
      // is not tried as a break, so when only it ends a sentence, or none does, the part stays
      // full.
      for (std::size_t i = end; i > from + 1; --i) {
        if (lines[i - 1].ends_with('.')) {
          end = i;
          break;
        }
      }
    }
    const auto at = [&](std::size_t i) { return lines.begin() + static_cast<std::ptrdiff_t>(i); };
    parts.emplace_back(at(from), at(end));
    from = end;
  }
  return parts;
}

}  // namespace construct
