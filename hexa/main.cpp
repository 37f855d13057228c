// The cube program's entry: runs the old main on the platform.
#include "hexa/hexa.h"

int main(int argc, char** argv) { return korvelin::run_program("hexa", argc, argv, hexa::main); }
