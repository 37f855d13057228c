// The two figure programs as the lesson's and the exercise's tests meet them: the program,
// its tables and its figure as the planner sees it, where the pupil's cursor starts, tips
// that give a hatched section, one seen nearly edge-on, one with a point beyond the drawing,
// one by internal projection, and tips that are refused; a lesson's cases, and the seeds and
// boxes of hostile and erring pupils.
//
// Depends on: the programs' tables and models, tests/support/lesson.h (chosen tips).
#pragma once

#include <ostream>
#include <span>
#include <vector>

#include "construct/plan.h"
#include "hexa/hexa.h"
#include "pyra/pyra.h"
#include "tests/support/lesson.h"

namespace korvelin::test {

// A whole lesson on three tips: the planner's method for them and the sides of its section.
struct lesson_case {
  const char* name;
  std::vector<chosen_tip> tips;
  construct::method how;
  std::size_t sides;
  int spots = 20;  // hatched spots to tell, off the labels' boxes
};

// Seeded runs over the figure's box (screen pixels): seeds first .. first + count - 1.
struct seeded {
  unsigned first;
  unsigned count;
  screen_box box;
};

struct Figure {
  const char* program;
  const found::figure_table* table;             // the program's own
  const pointtype (*presets)[3];                // the preset tasks' points (pnt0) ...
  const int (*preset_faces)[3];                 // ... and their face digits (grn)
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
  std::vector<lesson_case> cases;           // one for each case of the construction
  seeded hostile;                           // pupils at random keys and clicks
  seeded erring;                            // pupils who try but err
};

using construct::method;

// Front face: window x 270..370, y 170..270; the top above it, the right beside it, the
// back square (305, 135)-(405, 235).
inline const Figure kCube{
    .program = "hexa",
    .table = &hexa::fig,
    .presets = hexa::pnt0,
    .preset_faces = hexa::grn,
    .model = hexa::cube_model,
    .letters = {},
    .start_x = 240,
    .start_y = 200,
    .digits = "мер грани ( цифры 1..6 ) .",
    .good = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}},
    .edge_on = {{317, 151, '3'}, {366, 216, '1'}, {390, 248, '5'}},
    .beyond = {{327, 270, '1'}, {381, 168, '4'}, {274, 189, '2'}},
    .internal = {{290, 200, '1'}, {390, 181, '4'}, {355, 165, '6'}},
    .splits = false,
    .faces = 6,
    .near_miss = {310, 131, '3'},
    .line = {{280, 200, '1'}, {300, 200, '1'}, {320, 200, '1'}},
    .cases =
        {
            {"hexagon, a point on the base (the first preset task)",
             {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}}, method::trace, 6},
            {"pentagon (the second preset task)", {{380, 175, '4'}, {290, 205, '2'}, {340, 225, '1'}},
             method::trace, 5},
            {"triangle at a corner (the third preset task)", {{315, 190, '6'}, {295, 210, '2'}, {340, 240, '5'}},
             method::trace, 3},
            {"two points at one height", {{320, 150, '3'}, {290, 200, '1'}, {390, 180, '4'}}, method::trace, 5},
            {"all three at one height: parallel to the base", {{290, 200, '1'}, {390, 180, '4'}, {355, 165, '6'}},
             method::parallel, 4},
            {"along an edge", {{270, 170, '1'}, {370, 170, '1'}, {350, 200, '6'}}, method::trace, 4},
            {"through a vertex", {{270, 270, '1'}, {390, 160, '4'}, {320, 150, '3'}}, method::trace, 4},
            {"the plane of a face", {{290, 190, '1'}, {350, 190, '1'}, {300, 250, '1'}}, method::face, 4},
            {"almost parallel to the base: internal projection",
             {{290, 200, '1'}, {390, 181, '4'}, {355, 165, '6'}}, method::internal, 4},
        },
    .hostile = {1, 12, {270, 140, 415, 285}},
    .erring = {1, 10, {274, 145, 409, 280}},
};

// S (331, 115) over O (331, 239); the base vertices right back (435, 225), front (290, 280),
// left back (255, 225). Faces: 1 left S-v3-v2, 2 right S-v2-v1, 3 back S-v1-v3, 4 the base.
inline const Figure kTetrahedron{
    .program = "pyra",
    .table = &pyra::fig,
    .presets = pyra::pnt0,
    .preset_faces = pyra::grn,
    .model = pyra::tetra_model,
    .letters = pyra::figure_letters,
    .start_x = 250,
    .start_y = 150,
    .digits = "мер грани ( цифры 1..4 ) .",
    .good = {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}},
    .edge_on = {{292, 269, '2'}, {384, 233, '2'}, {286, 273, '1'}},
    .beyond = {{319, 169, '3'}, {331, 235, '4'}, {340, 171, '3'}},
    .internal = {{310, 170, '1'}, {350, 175, '2'}, {340, 160, '3'}},
    .splits = true,
    .faces = 4,
    .near_miss = {363, 256, '4'},
    .line = {{300, 240, '4'}, {320, 240, '4'}, {340, 240, '4'}},
    .cases =
        {
            {"quadrilateral (the first preset task)", {{349, 162, '3'}, {300, 195, '1'}, {357, 213, '2'}},
             method::trace, 4},
            {"triangle (the second preset task)", {{312, 151, '1'}, {352, 190, '3'}, {306, 258, '4'}},
             method::trace, 3},
            {"triangle on the lateral edges (the third)", {{345, 163, '3'}, {292, 193, '1'}, {305, 222, '2'}},
             method::trace, 3},
            {"a point on the base", {{320, 240, '4'}, {300, 195, '1'}, {357, 213, '2'}}, method::trace, 3},
            {"quadrilateral through three lateral faces", {{300, 200, '1'}, {360, 200, '2'}, {340, 150, '3'}},
             method::trace, 4},
            {"all three at one height: parallel to the base", {{293, 170, '1'}, {383, 170, '2'}, {300, 181, '1'}},
             method::parallel, 3},
            {"the plane of a face", {{290, 200, '1'}, {300, 230, '1'}, {280, 225, '1'}}, method::face, 3},
            {"through the apex and an edge: the back face", {{293, 170, '3'}, {383, 170, '3'}, {331, 115, '1'}},
             method::face, 3},
            // A small triangle that the labels of internal projection's points cover nearly all of.
            {"almost parallel to the base: internal projection",
             {{310, 170, '1'}, {350, 175, '2'}, {340, 160, '3'}}, method::internal, 3, 1},
        },
    .hostile = {101, 8, {255, 120, 445, 295}},
    .erring = {201, 10, {259, 119, 439, 284}},
};

inline void PrintTo(const Figure& f, std::ostream* os) { *os << f.program; }

}  // namespace korvelin::test
