// Running the launcher in its tests: an install folder (a copy of demo with stand-in or real
// children beside it), a headless run under the virtual clock, its trace and screenshots.
#pragma once

#include <string>
#include <vector>

#include "korvelin/graphics.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace demo_test {

enum class Child { none, standin, real };

// A fresh folder holding a copy of demo and, for each figure program, what `hexa`/`pyra`
// should be there. The launcher runs its children from its own folder.
std::string install(Child hexa, Child pyra);
// Whether the real figure programs have been built.
bool real_children_built();

// One platform call of the trace.
struct Call {
  std::string program;  // "demo#1"
  long ms = 0;
  std::string call;     // "outtextxy"
  std::string args;     // "20 200 КОРВЕЛИН", without the leading blank
};

struct Launch {
  korvelin::test::RunResult result;
  std::vector<Call> trace;  // every process's calls, in order
  std::string shots;        // the screenshot folder
  // The calls of the launcher alone.
  std::vector<Call> demo_calls() const;
};

// Runs dir/demo headless and fast with the key script and extra arguments, env added.
Launch launch(const std::string& dir, const std::string& keys,
              const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {});

// The launcher's course as letters: T title, I introduction, C chooser screen, P highlight
// pass, H start of hexa, Y start of pyra, B exit confirmation shown.
std::string course(const std::vector<Call>& demo_calls);

// The machine time of the n-th (from 0) call named `call` whose arguments begin with
// `args`, or -1.
long ms_of(const std::vector<Call>& calls, const std::string& call, const std::string& args = "",
           int nth = 0);

// A run with stand-in children, no key and --cycles 1, made once: keys and screenshots of
// other runs are timed from its calls.
const Launch& quiet_run();
// Its machine times at which the highlight passes begin their 500 ms pause: nine passes of
// the first chooser run, then seven of the second.
const std::vector<long>& quiet_passes();

// A screenshot of the run; fails the test when it is missing.
using korvelin::test::Picture;
using korvelin::test::shot_name;
Picture shot(const Launch& l, const std::string& name);  // name: "demo-1-001000.png"

}  // namespace demo_test
