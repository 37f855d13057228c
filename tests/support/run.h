// Runs a built program as a child process for the program tests.
#pragma once

#include <string>
#include <vector>

namespace korvelin::test {

struct RunResult {
  int status = -1;       // exit status, or 128 + signal number
  std::string out;       // standard output
  std::string err;       // standard error
};

// The path of a built executable in the build's bin folder.
std::string bin(const std::string& name);

// Runs path with args; env holds "NAME=value" entries added to (or replacing in) the
// test's own environment, minus every KORVELIN_ variable of the test's environment.
RunResult run(const std::string& path, const std::vector<std::string>& args,
              const std::vector<std::string>& env = {});

// A fresh empty folder under the system's temporary folder, removed at exit of the test
// program; safe to call from several threads.
std::string temp_dir();

}  // namespace korvelin::test
