// The page templates of exercise mode and their filling.
//
// Depends on: exercise_text.h, narration.h.
#include "construct/exercise_text.h"

#include <array>
#include <stdexcept>

#include "construct/narration.h"

namespace construct {

namespace {

using enum exercise_slot;
using t = exercise_template;

// Entries must stand in the order of the enum: text_of picks one by position and does not look at
// the id stored in it. The size comes from summary, so summary has to stay the last enumerator; an
// entry left out would still compile and leave an empty text at the end. In a text {n} means the
// n-th slot of the list after it, counted from 0, and may occur more than once, as {0} does in
// hint_join.
const std::array<exercise_text, static_cast<std::size_t>(t::summary) + 1> kTemplates = {{
    {t::opening,
     {"   Постройте сечение сами. Щелчок по точке выби-",
      "рает ее; щелчок по второй точке проводит прямую",
      "через обе, по прямой - параллель к ней, по пере-",
      "сечению прямых - их общую точку. P - перпендику-",
      "ляр к основанию, H - подсказка, Backspace - шаг",
      "назад; Tab и ENTER выбирают с клавиатуры."},
     {}},
    {t::selected,
     {"   Точка выбрана. Щелкните вторую точку - прове-",
      "дем прямую через обе; прямую или ребро - парал-",
      "лель к ней через выбранную точку; P - перпенди-",
      "куляр к основанию из нее. Щелчок по этой точке -",
      "отмена выбора."},
     {}},
    {t::line_drawn, {"   Проведена {0}."}, {line_nom}},
    {t::plumb_drawn,
     {"   Проведен перпендикуляр {0} к плоскости",
      "основания: т. {2} - проекция т. {1}."},
     {line, point, point}},
    {t::parallel_drawn,
     {"   Через т. {0} проведена прямая, параллельная",
      "{1}."},
     {point, line_dat}},
    {t::point_marked,
     {"   Отмечена т. {0}: в ней пересекаются",
      "{1}",
      "и {2}."},
     {point, line_nom, line_nom}},
    {t::hint_join,
     {"   Подсказка. Точки {0} и {1} лежат в",
      "{2}: проведем прямую {0}{1}."},
     {point, point, plane}},
    {t::hint_plumb,
     {"   Подсказка. Из т. {0} проведем перпендикуляр",
      "{1} к плоскости основания: т. {2} - проекция",
      "т. {0}."},
     {point, line, point}},
    {t::hint_parallel,
     {"   Подсказка. Через т. {0} проведем прямую,",
      "параллельную {1}."},
     {point, line_dat}},
    {t::hint_meet,
     {"   Подсказка. Отметим т. {0} - в ней пересекаются",
      "{1}",
      "и {2}:",
      "они лежат в одной плоскости и не параллельны."},
     {point, line_nom, line_nom}},
    {t::line_outside,
     {"   Точки {0} и {1} не лежат в одной плоскости",
      "построения - ни в грани, ни в основании, ни в се-",
      "кущей плоскости, ни в вертикальной плоскости",
      "через ребро, и одна не проекция другой: прямая",
      "{0}{1} построению не поможет."},
     {point, point}},
    {t::projection_of_base,
     {"   Т. {0} лежит в плоскости основания: она сама",
      "себе проекция, перпендикуляр не нужен."},
     {point}},
    {t::parallel_outside,
     {"   Т. {0} и {1}",
      "не лежат в одной плоскости построения (в грани,",
      "в основании, в секущей плоскости) или в парал-",
      "лельных: параллель через т. {0} не поможет."},
     {point, line_nom}},
    {t::skew,
     {"   Точки пересечения нет: скрещиваются",
      "{0}",
      "и {1} -",
      "они не лежат в одной плоскости. Пересекаются",
      "лишь их изображения на чертеже."},
     {line_nom, line_nom}},
    {t::parallel_lines,
     {"   Точки пересечения нет: параллельны",
      "{0}",
      "и {1}."},
     {line_nom, line_nom}},
    {t::nothing_here,
     {"   Здесь ничего нет: ни точки, ни прямой, ни",
      "пересечения прямых."},
     {}},
    {t::already_line, {"   Эта прямая уже есть на чертеже."}, {}},
    {t::already_point, {"   Эта точка уже есть на чертеже."}, {}},
    {t::choose_point,
     {"   Сначала выберите точку: щелкните ее или выбе-",
      "рите клавишей Tab и нажмите ENTER."},
     {}},
    {t::choose_by_tab,
     {"   Клавишей Tab выберите точку, пересечение пря-",
      "мых или прямую, затем нажмите ENTER."},
     {}},
    {t::too_many,
     {"   Для новых точек больше нет имен: лишние шаги",
      "можно отменить клавишей Backspace."},
     {}},
    {t::nothing_to_undo, {"   Шагов еще нет: отменять нечего."}, {}},
    {t::undone, {"   Последний шаг отменен."}, {}},
    {t::summary,
     {"   Сечение {0} построено. Шагов: {1},",
      "подсказок: {2}. Ошибки: прямая вне плоскостей",
      "построения - {3}, перпендикуляр из точки осно-",
      "вания - {4}, параллель вне плоскостей построения -",
      "{5}, пересечение скрещивающихся прямых - {6},",
      "параллельных - {7}, щелчок мимо - {8}."},
     {chain, count, count, count, count, count, count, count, count}},
}};

// Point names an exercise gives: the chosen points, their projections, the figure's named
// points, the trace points and the lettered series (V: the figure's vertices).
std::vector<std::string> point_names() {
  // The letters must cover each series that name_for and name_used draw on; a series added there
  // belongs here too, or slot_values will not know its names.
  std::vector<std::string> out = {"A", "B", "C", "A1", "B1", "C1", "S", "O", "P", "X"};
  for (const char* letter : {"K", "T", "P", "Q", "R", "N", "V"}) {
    for (const std::string& n : series_names(letter)) out.push_back(n);
  }
  return out;
}

}  // namespace

// The span views the static table, so it stays valid and owns nothing.
std::span<const exercise_text> exercise_templates() { return kTemplates; }

// An id beyond the table makes at() throw std::out_of_range instead of reading past the end.
const exercise_text& text_of(exercise_template id) { return kTemplates.at(static_cast<std::size_t>(id)); }

// Numbers run upwards from 1, so a search for the first unused name yields the lowest free one:
// with K1 and K3 taken, K2. The series is finite, which is why a search through it can come back
// with nothing.
std::vector<std::string> series_names(const std::string& letter) {
  std::vector<std::string> out;
  for (int i = 1; i <= kMaxExerciseIndex; ++i) out.push_back(letter + std::to_string(i));
  return out;
}

// Only the leading noun is declined; rest is appended as it stands and must read correctly after
// both forms. An edge with rest "AB" becomes "ребро AB" or "ребру AB". Any case but the nominative
// gets the dative form.
std::string line_phrase(bool edge, const std::string& rest, grammatical_case c) {
  const bool nom = c == grammatical_case::nominative;
  return (edge ? (nom ? "ребро " : "ребру ") : (nom ? "прямая " : "прямой ")) + rest;
}

// Gives sample fillings for a kind of slot, not every possible one. Pairs are made by doubling one
// name: the longest doubled name is as long as the longest pair of different names, while the list
// grows with the number of names and not with its square.
std::vector<std::string> slot_values(exercise_slot s) {
  const std::vector<std::string> names = point_names();
  // This calls the overload for lesson mode's slot type, not this function again.
  const std::vector<std::string> faces = slot_values(slot::face);
  std::vector<std::string> out;
  switch (s) {
    case point:
      return names;
    case line:
      for (const std::string& n : names) out.push_back(n + n);
      return out;
    case line_nom:
    case line_dat: {
      const grammatical_case c = s == line_nom ? grammatical_case::nominative : grammatical_case::dative;
      // The forms mirror exercise::line_phrase: a line or an edge by two points, and a parallel on
      // which no second named point lies, told by its own point. A change of wording there has to
      // be repeated here.
      for (const std::string& n : names) {
        out.push_back(line_phrase(false, n + n, c));
        out.push_back(line_phrase(false, "через т. " + n, c));
        out.push_back(line_phrase(true, n + n, c));
      }
      // An edge whose ends have no names is told by its two faces. Every ordered pair is listed, a
      // face with itself included.
      for (const std::string& f : faces) {
        for (const std::string& g : faces) out.push_back(line_phrase(true, f + " и " + g + " граней", c));
      }
      return out;
    }
    // The same phrases that exercise::plane_phrase returns; the two must be changed together.
    case plane:
      for (const std::string& f : faces) out.push_back("плоскости " + f + " грани");
      out.insert(out.end(), {"плоскости основания", "секущей плоскости", "вертикальной плоскости"});
      return out;
    case chain:
      // c starts with two names and gains one before each push, so the lists hold three to six
      // names: for A they are AAA, AAAA, AAAAA and AAAAAA.
      for (const std::string& n : names) {
        std::string c = n + n;
        for (int k = 3; k <= 6; ++k) out.push_back(c += n);
      }
      return out;
    case count:
      // Each digit is repeated one to four times, as in 7, 77, 777, 7777, which covers every digit
      // at every length up to four. The value pushed after the loop adds the one form with a plus
      // sign.
      for (char d = '0'; d <= '9'; ++d) {
        for (std::size_t k = 1; k <= 4; ++k) out.push_back(std::string(k, d));
      }
      out.push_back("9999+");
      return out;
  }
  return out;
}

// The names must come in the order of the template's slots, one for each slot and not for each
// place in the text: hint_join takes two points and a plane, though its text uses both points
// twice. Any other number of names throws before anything is filled in.
std::vector<std::string> page_lines(const exercise_page& p) {
  const exercise_text& x = text_of(p.id);
  if (p.names.size() != x.slots.size()) throw std::invalid_argument("exercise page: wrong number of names");
  return filled_lines(x.lines, p.names);
}

// True only while the template leaves at least one line of the panel free; the summary never has
// the tools line, however short it is. The lines counted are the template's, so the page's names
// play no part.
bool tools_line_under(const exercise_page& p) {
  return p.id != exercise_template::summary && text_of(p.id).lines.size() < kPanelLines;
}

}  // namespace construct
