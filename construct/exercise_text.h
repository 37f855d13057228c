// The pages of exercise mode: what a step did, why a step is refused, the hints and the
// summary, made from a few templates with names filled in, in the narration's way (the
// narration's typography and filling, narration.h). Every template, filled with the widest
// names its slots can take, fits the text panel.
//
// Depends on: narration.h (the page and template types, filled_lines, the face and polygon
// slots' values).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "construct/narration.h"

namespace construct {

// The highest index a lettered point of an exercise carries (K1 ... K99).
inline constexpr int kMaxExerciseIndex = 99;

enum class exercise_template {
  opening,             // the tools and their keys
  selected,            // a point selected (it may have no name yet): what comes next
  line_drawn,          // a line through two points drawn
  plumb_drawn,         // a perpendicular to the base and its foot
  parallel_drawn,      // a parallel through a point
  point_marked,        // the crossing of two lines marked
  hint_join,           // a hint: the line through two points of one plane
  hint_plumb,          // a hint: a perpendicular to the base
  hint_parallel,       // a hint: a parallel through a point
  hint_meet,           // a hint: the crossing of two lines
  line_outside,        // refused: the two points lie in no plane of the construction
  projection_of_base,  // refused: a point of the base is its own projection
  parallel_outside,    // refused: the point and the line lie in no plane of the construction
  skew,                // refused: the lines are skew, their pictures only cross
  parallel_lines,      // refused: the lines are parallel
  nothing_here,        // a click on nothing
  already_line,        // the line is on the drawing already
  already_point,       // the point is on the drawing already
  choose_point,        // P or a click on a line with no point selected
  choose_by_tab,       // ENTER with nothing chosen by Tab
  too_many,            // the series of names is used up
  nothing_to_undo,     // Backspace with no step taken
  undone,              // Backspace took the last step back
  summary,             // the section built: steps, hints and mistakes by kind
};

// What a slot of an exercise template holds.
enum class exercise_slot {
  point,     // a point's name: "A", "K1", "P", ...
  line,      // a line's name, two points' names: "AB", "AA1"
  line_nom,  // a line as the subject of a sentence: "прямая AB", "ребро левой и нижней граней"
  line_dat,  // the same after "параллельную": "прямой AB", "ребру левой и нижней граней"
  plane,     // a plane after "в": "плоскости левой грани", "секущей плоскости", ...
  chain,     // the polygon's vertex names, three to six, one after the other
  count,     // a count: "0" ... "9999"
};

// A filled page, and a template (narration.h).
using exercise_page = filled_page<exercise_template>;
using exercise_text = template_text<exercise_template, exercise_slot>;

// Every template, in the order of exercise_template.
std::span<const exercise_text> exercise_templates();

const exercise_text& text_of(exercise_template id);

// Values a slot can take in an exercise of the cube or the tetrahedron: every single name,
// plane and line form; for the chain and the count every length of each one name or digit
// repeated (so the widest of these is as wide as any an exercise makes).
std::vector<std::string> slot_values(exercise_slot s);

// The page's lines with its names filled in.
std::vector<std::string> page_lines(const exercise_page& p);

// The panel's lines, and the line of the tools' keys that goes under a page with room for
// it while the pupil builds (the opening names the tools itself, the summary has none).
inline constexpr std::size_t kPanelLines = 6;
inline constexpr const char* kToolsLine = "Выбор: щелчок или Tab и ENTER; P - перпендикуляр.";
bool tools_line_under(const exercise_page& p);

// The names a lettered series of points can take, in order: "K1", "K2", ...
std::vector<std::string> series_names(const std::string& letter);

// How a page names a line: its noun ("прямая", "ребро") in the nominative or the dative,
// then the rest of its name.
enum class grammatical_case { nominative, dative };
std::string line_phrase(bool edge, const std::string& rest, grammatical_case c);

}  // namespace construct
