// The launcher DEMO: title and introduction screens, the figure chooser, the start of the
// figure programs hexa and pyra, and the break keys that lead to the exit confirmation.
//
// Depends on: the platform (korvelin/program.h).
#pragma once

#include "korvelin/program.h"

namespace demo {

using namespace korvelin;
using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;

// demo.cpp: the launcher cycle.
extern int inv_k;                   // cube passes of a chooser run; odd starts hexa, even pyra
extern int grmode;                  // 1 between the launcher's initgraph and closegraph
void main();
void start_graph();                 // initgraph; on failure the message and exit(1)
void reset_graph();                 // the file's own globals, for reset alone

// title.cpp: the two screens at the start of a cycle and their waits.
void wait_key(long limit);          // until a key or more than limit seconds
void reset_waits();                 // the file's own globals, for reset alone
void title();
void intro();

// chooser.cpp: the chooser screen and its highlight passes.
void txt0();
void chooser_screen();              // graphics started, the screen without a highlight
int chooser();                      // one chooser run; returns num_k

// lesson.cpp: the launcher in a lesson: the pupil chooses the figure.
[[noreturn]] void lesson();

// passes.cpp: the rules of the chooser's passes and of the choice between the programs.
struct turn {
  int num_k;  // cube passes made so far
  int cl1;    // left arrow: GREEN when the next pass highlights the cube
  int cl2;    // right arrow
};
inline constexpr turn first_turn{0, GREEN, RED};
inline bool cube_turn(turn t) { return t.cl1 == GREEN; }
turn next_turn(turn t);
inline bool run_over(turn t, int passes_limit) { return t.num_k >= passes_limit; }
void arrows(turn t);                // the two arrows in the turn's colours
void highlight(turn t);             // the label box of the turn's figure highlighted
inline bool starts_hexa(int num_k) { return num_k % 2 != 0; }
int inv_k_after(bool hexa, int status, int old_inv_k);
inline constexpr turn tetra_turn{0, RED, GREEN};  // the tetrahedron highlighted

// demo.cpp
void title_screens();
int load(const char* program);      // a figure program from text mode; its status

// breakkeys.cpp: the break keys and the exit confirmation.
extern interrupt_handler ref;       // vector 23h as found
void reserve_box();                 // the buffer under the confirmation box, taken at start
void reset_box();                   // the file's own globals, for reset alone
void clboard();
void confirm();                     // the exit confirmation through vector 23h
void ctrl_c();
void ctrl0_c();
void newCB();

// program: the launcher as its entries hand it to the platform, with its reset: every
// global of the launcher back to its first value.
void reset();
extern const program_entry entry;

}  // namespace demo
