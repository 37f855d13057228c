// A stand-in launcher for the child program tests: changes into CHILD_RUNNER_CWD when it is
// set, runs run_child(argv[1]) with argv[2..] as the extra environment and prints the result,
// so that a test can copy it into a folder of its own and see which sibling it starts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/child.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: child_runner NAME [NAME=VALUE]...\n");
    return 64;
  }
  if (const char* cwd = std::getenv("CHILD_RUNNER_CWD"); cwd && ::chdir(cwd) != 0) {
    std::perror(cwd);
    return 65;
  }
  std::vector<std::string> env(argv + 2, argv + argc);
  const int status = korvelin::run_child(argv[1], env);
  std::printf("status %d\n", status);
  return 0;
}
