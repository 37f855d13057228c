// The launcher's entry: the platform runs the old main.
#include "demo/demo.h"

int main(int argc, char** argv) { return korvelin::run_program("demo", argc, argv, demo::main); }
