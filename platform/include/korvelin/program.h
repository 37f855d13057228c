// What a program includes: the whole platform interface and the entry its main hands the
// program to. A program's own header brings the services into the program's namespace:
//
//   namespace hexa {
//   using namespace korvelin;
//   using korvelin::exit, korvelin::printf, korvelin::system, korvelin::time;
//   }
//
// so that unqualified calls find the platform's services, never the C library's.
#pragma once

#include <span>

#include "korvelin/dos.h"
#include "korvelin/graphics.h"

namespace korvelin {

// Sets a program's or a library's globals back to their first values. A program's globals
// outlive a seek back, which runs its main again: each program and library that keeps globals
// has one reset for them all, which the program hands in with its entry (the build's tests
// hold the object files' writable symbols against the list of what is reset or constant).
using reset_function = void (*)();

// A program as its entry hands it to the platform.
struct program_entry {
  const char* name;
  void (*main)();                            // the old main
  void (*start)() = nullptr;                 // once, before the run's options are read
  std::span<const reset_function> resets{};  // called in order by a restart, before main again
  points_judge judge = nullptr;              // a figure program's judge of --points; else refused
};

// Runs a program: calls its start, reads the run options (exits 2 on a bad one, 0 after
// --help/--version), sets up the machine, calls its main and ends the run cleanly whichever
// way the program ends. Returns the exit status for main to return.
int run_program(const program_entry& program, int argc, char** argv);

}  // namespace korvelin
