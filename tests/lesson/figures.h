// The two figure programs as the lesson's and the exercise's tests meet them: the program,
// its figure as the planner sees it, where the pupil's cursor starts, and tips that give a
// hatched section, one seen nearly edge-on, one with a point beyond the drawing, one by
// internal projection, and tips that are refused.
//
// Depends on: the programs' models, tests/support/lesson.h (chosen tips).
#pragma once

#include <ostream>
#include <span>
#include <vector>

#include "hexa/model.h"
#include "pyra/model.h"
#include "tests/support/lesson.h"

namespace korvelin::test {

struct Figure {
  const char* program;
  const construct::model& (*model)();
  std::span<const construct::box> letters;  // the figure's own, which labels leave free
  int start_x, start_y;                     // the cursor's tip at the start
  const char* digits;                       // the prompt's line of face digits
  std::vector<chosen_tip> good;             // a section, hatched
  std::vector<chosen_tip> edge_on;          // a section seen nearly edge-on
  std::vector<chosen_tip> beyond;           // a section with a point beyond the drawing
  std::vector<chosen_tip> internal;         // internal projection, with more lines to its pages
  bool splits;                              // ... a page of which goes on to a second
  int faces;
  chosen_tip near_miss;                     // just beside its face
  std::vector<chosen_tip> line;             // three points on one line
};

inline const Figure kCube{"hexa", hexa::cube_model, {}, 240, 200, "мер грани ( цифры 1..6 ) .",
                          {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}},
                          {{317, 151, '3'}, {366, 216, '1'}, {390, 248, '5'}},
                          {{327, 270, '1'}, {381, 168, '4'}, {274, 189, '2'}},
                          {{290, 200, '1'}, {390, 181, '4'}, {355, 165, '6'}}, false, 6, {310, 131, '3'},
                          {{280, 200, '1'}, {300, 200, '1'}, {320, 200, '1'}}};
inline const Figure kTetrahedron{"pyra", pyra::tetra_model, pyra::figure_letters, 250, 150,
                                 "мер грани ( цифры 1..4 ) .",
                                 {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}},
                                 {{292, 269, '2'}, {384, 233, '2'}, {286, 273, '1'}},
                                 {{319, 169, '3'}, {331, 235, '4'}, {340, 171, '3'}},
                                 {{310, 170, '1'}, {350, 175, '2'}, {340, 160, '3'}}, true, 4, {363, 256, '4'},
                                 {{300, 240, '4'}, {320, 240, '4'}, {340, 240, '4'}}};

inline void PrintTo(const Figure& f, std::ostream* os) { *os << f.program; }

}  // namespace korvelin::test
