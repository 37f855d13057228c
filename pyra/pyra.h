// The tetrahedron program pyra: its globals and routines, module by module, in the
// program's own namespace, which reaches the platform's services and the shared foundation
// unqualified.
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
#include "pyra/model.h"

namespace pyra {
using namespace korvelin;
using namespace found;
using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;

// tetr_d: the main loop over the three preset tasks, and the globals every module shares.
extern point point_a[3];      // the chosen points, drawing-window pixels
extern point point1_a[3];     // their base projections
extern pttype p3[3];          // the chosen points in space; y is the height
extern int col1[3];           // the face colour of each chosen point
extern int im, i1, i2;        // the highest point (A) and the other two, i1 < i2
extern point px, p;           // the two points of the section trace
extern int grn_d[3];          // the running task's face digits
extern interrupt_handler oldvect23;  // the break handler in place at start
// The preset tasks: where the cursor goes for each point, and on which face ('1' left,
// '2' right, '3' back, '4' bottom).
extern const pointtype pnt0[3][3];
extern const int grn[3][3];
// Names the highest point A (im; on a tie the later one) and the other two B and C (i1 < i2).
void abc();
// A task's first screen: the bare tetrahedron, the prompts, ftxt1 and the face legend.
void task_screen();
void main();

// kurtet_d: the tetrahedron, its drawing, and the chosen points lifted into space.
extern const point s;         // the apex S
extern const point v[5];      // S, the base vertices right back, front, left back, and O
extern const point m[3];      // the midpoints of the base edges v3-v2, v2-v1, v3-v1
extern const point vr1[2], vr2[2], vr3[2];  // the base edges v3-v2, v3-v1, v2-v1
void tetr();
pttype relx3(point ap, double x1, double y1);
void relp3(point ap, point mp, int ind, const point* vt);
void rlow_p3(point ap, int ind);
void rel3();
void px_x();

// tbasfn_d: the three preset constructions and the hatched section.
extern point sn[2], ssn[3], td[6];
// The construction points of task 0, 1, 2 from px and p: the trace cut with the base edge
// lines (sn, ssn) and the face lines through the task's points cut with the lateral edges
// (td). They draw nothing.
void sect0();
void sect1();
void sect2();
void demo0();
void demo1();
void demo2();
void end();

// textet_d: the instruction pages (ftxt1_lesson: ftxt1 with the lesson's face digits 1..4).
void ftxt1();
void ftxt1_lesson();
void ftxt2();
void ftxt10();

// lesson: what the program gives its lessons (its lesson_fig, in figure.cpp), with the
// model (model.h).
void draw_tetrahedron();

// figure: the tetrahedron's tables, which the program gives the foundation at start.
extern const figure_table fig;
extern const lesson_table lesson_fig;

// program: the program as its entries hand it to the platform, with its reset: every
// global above back to its first value.
void reset();
extern const program_entry entry;

}  // namespace pyra
