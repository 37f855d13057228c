// The launcher's entry: the platform runs it (program.cpp).
#include "demo/demo.h"

int main(int argc, char** argv) { return korvelin::run_program(demo::entry, argc, argv); }
