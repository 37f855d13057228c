// The narration of a construction: pages made from a few templates with names filled in.
// A page is written as the instruction pages are: SANS_SERIF_FONT size 2, margin 20, one
// line under the other in the text panel; every template, filled with the widest names its
// slots can take, fits the panel.
//
// Depends on: the standard library only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace construct {

// The highest index a lettered point's name carries (K1 ... K24).
inline constexpr int kMaxIndex = 24;

enum class page_template {
  face_section,         // the points lie in one face's plane: the section is that face
  parallel_base,        // all three at one height: no trace, parallels to the base edges
  internal_method,      // the trace falls far outside: internal projection instead (and the
                        // plumb lines, as `plumb` says them)
  plumb,                // plumb lines down to the projections
  trace_points,         // a pair's line and its projection's line meet in a trace point
  trace,                // the trace through two trace points
  trace_parallel,       // the trace through a trace point, parallel to a level line
  trace_vertical,       // a vertical plane: the trace through the points' projections
  base_side,            // the trace cuts the edges of the base face
  face_by_trace,        // a base edge extended to the trace; the face's line through a point
  face_parallel_trace,  // a face parallel to the base: the line parallel to the trace
  face_parallel_edge,   // the face's line parallel to its base edge
  face_join,            // two known points of a face joined
  face_through,         // a face's line through two known points, to the edges it cuts
  internal_edge,        // a vertical plane through an edge: two points of the plane in it
  internal_vertical,    // a vertical plane through a vertical edge and a chosen point
  hatch,                // the section polygon
  beyond,               // a point found outside the drawing window: an arrow shows where
  hatch_thin,           // the section polygon, seen nearly edge-on: outlined, not hatched
};

// What a slot of a template holds. A page names a point first in a new_point, new_points
// or chain slot; the other point slots use points named before.
enum class slot {
  point,       // a point's name: "A", "K1", ...
  points,      // one to three point names: "A", "A и B", "A, B и C"
  new_point,   // a point this page finds, as point
  new_points,  // points this page finds or names, as points
  line,        // a line's name, its two points' names: "AB", "A1B1", ...
  lines,       // one to three line names: "AB", "AB и AC", ...
  trace,       // the trace's name after a blank (" PX", " CP"); empty for a trace drawn
               // through one point, which has no name
  face,        // a face's name in the genitive: "верхней", ...
  polygon,     // the polygon's kind: "треугольник" ... "шестиугольник"
  chain,       // the polygon's vertex names, three to six, one after the other: "ABK1K2"
};

// A filled page: its template and the slots' values in order. The narration's pages and
// the other groups of templates (the exercise's) share it, each with its own kinds of
// template (Id, an enum).
template <class Id>
struct filled_page {
  Id id{};
  std::vector<std::string> names;
};

// A template: its lines with {0}, {1}, ... where the slots' values go (Slot, an enum, says
// what each holds). The lines are views of constant text: a table of templates takes little
// code to build as a program starts.
template <class Id, class Slot>
struct template_text {
  Id id;
  std::vector<std::string_view> lines;
  std::vector<Slot> slots;
};

// The narration's: {0:one|many} in a line is a word that agrees in number with the names in
// slot 0 (one name, or more).
using page = filled_page<page_template>;
using page_text = template_text<page_template, slot>;

// Every template, in the order of page_template.
std::span<const page_text> templates();

// The template of one page.
const page_text& text_of(page_template id);

// Values a slot can take in a plan of the cube or the tetrahedron: every single name, face
// and kind; for the lists and the chain every count of each one name repeated (a list is as
// wide as its names and joints, so the widest of these is as wide as any the plans make);
// for the trace nothing and every line name after its blank.
std::vector<std::string> slot_values(slot s);

// How many names a list slot's value holds: "A" one, "A и B" two, "A, B и C" three.
int names_in(const std::string& list);

// The page's lines with its names filled in and its words in agreement with them.
std::vector<std::string> page_lines(const page& p);

// Template lines with {0}, {1}, ... replaced by the names (for other groups of templates).
std::vector<std::string> filled_lines(std::span<const std::string_view> lines, const std::vector<std::string>& names);

// The lines a panel page holds: the panel's six rows but the last, which names the keys
// that turn the pages.
inline constexpr std::size_t kPageRows = 5;

// A page's lines as the panel shows them, one part after the other: each part at most
// kPageRows lines, a longer page broken after the last line within them that ends a
// sentence (or after kPageRows lines when none does).
std::vector<std::vector<std::string>> page_parts(const std::vector<std::string>& lines);

}  // namespace construct
