// Fuzz target for the run options' parser. The input is a list of words separated by NUL
// bytes: a word KORVELIN_NAME=value sets that variable, every other word is a command-line
// argument. Whatever they are, the outcome is a start with options, the help or version text
// with status 0, or one line with status 2.
//
// Files: the parser makes the output folders, checks them by creating and removing a file in
// them and opens the trace file, so the fuzzer runs in a folder of its own and words with '/'
// are skipped.
//
// Depends on: platform/host/options.h; libFuzzer.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/options.h"

extern char** environ;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Every KORVELIN_ variable unset, so that each input starts from the same environment.
void clear_environment() {
  std::vector<std::string> names;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    if (s.rfind("KORVELIN_", 0) == 0) names.push_back(s.substr(0, s.find('=')));
  }
  for (const std::string& n : names) ::unsetenv(n.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (input.find('/') != std::string::npos) return 0;
  clear_environment();
  std::vector<std::string> args{"hexa"};
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    const std::string word = input.substr(start, end - start);
    const std::size_t eq = word.find('=');
    if (word.rfind("KORVELIN_", 0) == 0 && eq != std::string::npos)
      ::setenv(word.substr(0, eq).c_str(), word.substr(eq + 1).c_str(), 1);
    else
      args.push_back(word);
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const korvelin::OptionsOutcome o = korvelin::read_run_options("hexa", static_cast<int>(args.size()), argv.data());
  if (o.run) {
    check(o.status == 0 && o.message.empty());
    check(o.opts.run >= 1 && o.opts.scale >= 0 && o.opts.scale <= 8 && o.opts.cycles >= 0);
  } else if (o.status == 2) {
    check(o.message.rfind("hexa: ", 0) == 0);
    check(o.message.find('\n') == std::string::npos);
  } else {
    check(o.status == 0 && !o.message.empty());  // --help or --version
  }
  return 0;
}
