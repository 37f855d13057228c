// What a program includes: the whole platform interface and the entry its main hands the
// old main to. A program's own header brings the services into the program's namespace:
//
//   namespace hexa {
//   using namespace korvelin;
//   using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;
//   }
//
// so that unqualified calls find the platform's services, never the C library's.
#pragma once

#include "korvelin/dos.h"
#include "korvelin/graphics.h"

namespace korvelin {

// Runs a program: reads the run options (exits 2 on a bad one, 0 after --help/--version),
// sets up the machine, calls program_main and ends the run cleanly whichever way the
// program ends. Returns the exit status for main to return. A figure program gives the
// judge of the points --points gives; a program without one refuses them.
int run_program(const char* name, int argc, char** argv, void (*program_main)(), points_judge judge = nullptr);

}  // namespace korvelin
