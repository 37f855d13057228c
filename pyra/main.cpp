// The tetrahedron program's entry: runs the old main on the platform, judging points given
// with the run as its lessons do.
#include "pyra/pyra.h"

int main(int argc, char** argv) {
  return korvelin::run_program("pyra", argc, argv, pyra::main, found::points_problem);
}
