// The cube program hexa: its globals and routines, module by module, in the program's own
// namespace, which reaches the platform's services and the shared foundation unqualified.
//
// Depends on: the platform interface, the foundation.
#pragma once

#include "foundation/cursor.h"
#include "foundation/exercise.h"
#include "foundation/figure.h"
#include "foundation/found.h"
#include "foundation/geometry.h"
#include "foundation/section.h"
#include "foundation/keyboard.h"
#include "foundation/lesson.h"
#include "foundation/panel.h"
#include "korvelin/program.h"
#include "hexa/model.h"

namespace hexa {
using namespace korvelin;
using namespace found;
using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;

// kub_d: the main loop over the three preset tasks.
extern pttype p3[3];          // the chosen points in space (set_pnt)
extern point point_a[3];      // the chosen points, drawing-window pixels
extern point point1_a[3];     // their base projections, drawing-window pixels
extern int im, i1, i2;        // the highest point (A) and the other two, i1 < i2
extern point px, p;           // the two points of the section trace
extern int grn_d[3];          // the running task's face digits
extern const pointtype pnt0[3][3];  // the preset tasks: the cursor's targets
extern const int grn[3][3];         // ... and their face digits
// The cursor's points kur with their face colours: in the model plane, in space (p3), back
// in pixels (point_a) with their base projections (point1_a), and which is A.
void lift(const point* kur, const int* col1);
// px and p: where the lines from A through the other two points meet the base plane.
void trace_points();
// A task's first screen: the bare cube, the key prompt, ftxt1 and the face legend.
void task_screen();
void main();

// kurkub_d: the cube model.
extern const double kb[8][4];  // edges: top face rows 0-3, bottom face rows 4-7
void kub(const double qw[][4]);
void abs_k(point* apoint, const point* rpoint);

// kbasfn_d: the points lifted onto the faces and the section constructions.
extern point sn[2], ssn[4], s[2], td[12];
void set_pnt(const point* point2, const int* col2);
// The points of each task's construction, from px, p, point_a and im (task 0 also
// returns its parallel to the trace through A: slope ca, intercept c1, ends m1 and m2).
struct parallel {
  double ca, c1;
  point m1, m2;
};
parallel points0();
void points1();
void points2();
void demo0();
void demo1();
void demo2();
void end();

// kftext_d: the instruction pages and the point letters.
void ftxt1();
void ftxt2();
void ftxt5();
void ftxt7();
void ftxt11();
void ftxt10();
void ftxt37();
void ftxt_p();

// lesson: what the program gives its lessons (its lesson_fig, in figure.cpp), with the
// model (model.h).
void draw_cube();

// figure: the cube's tables, which the program gives the foundation at start.
extern const figure_table fig;
extern const lesson_table lesson_fig;

// program: the program as its entries hand it to the platform, with its reset: every
// global above back to its first value.
void reset();
extern const program_entry entry;

}  // namespace hexa
