// The tetrahedron program's entry: the platform runs it (program.cpp).
#include "pyra/pyra.h"

int main(int argc, char** argv) { return korvelin::run_program(pyra::entry, argc, argv); }
