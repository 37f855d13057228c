// The cube program's entry: runs the old main on the platform, judging points given with
// the run as its lessons do.
#include "hexa/hexa.h"

int main(int argc, char** argv) {
  return korvelin::run_program("hexa", argc, argv, hexa::main, found::points_problem);
}
