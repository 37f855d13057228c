// The cube program's entry: the platform runs it (program.cpp).
#include "hexa/hexa.h"

int main(int argc, char** argv) { return korvelin::run_program(hexa::entry, argc, argv); }
