// Running the launcher in its tests; see launcher.h.
#include "tests/demo/launcher.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/trace.h"

namespace demo_test {

namespace fs = std::filesystem;
using korvelin::test::bin;

// Child::none copies nothing, so the launcher finds no such program in its folder and the start
// fails.
std::string install(Child hexa, Child pyra) {
  const std::string dir = korvelin::test::temp_dir();
  fs::copy_file(bin("demo"), dir + "/demo");
  const auto place = [&](Child c, const std::string& name) {
    // The copy drops the suffix: hexa_standin becomes dir/hexa, since the launcher starts its
    // children by the plain name.
    if (c == Child::standin) fs::copy_file(bin(name + "_standin"), dir + "/" + name);
    if (c == Child::real) fs::copy_file(bin(name), dir + "/" + name);
  };
  place(hexa, "hexa");
  place(pyra, "pyra");
  return dir;
}

bool real_children_built() { return fs::exists(bin("hexa")) && fs::exists(bin("pyra")); }

std::vector<Call> Launch::demo_calls() const {
  std::vector<Call> out;
  // The prefix test accepts any run number, demo#1 as well as demo#2, and drops lines of hexa# and
  // pyra#.
  for (const Call& c : trace)
    if (c.program.rfind("demo#", 0) == 0) out.push_back(c);
  return out;
}

namespace {

// Each line's call split into its name and its arguments.
std::vector<Call> read_calls(const std::string& path) {
  std::vector<Call> out;
  for (const korvelin::test::TraceLine& l : korvelin::test::read_trace(path)) {
    const auto blank = l.call.find(' ');
    // With no blank, substr(0, npos) keeps the whole line as the name and the arguments stay
    // empty: "closegraph" gives "closegraph" and "".
    out.push_back({l.program, l.ms, l.call.substr(0, blank), blank == std::string::npos ? "" : l.call.substr(blank + 1)});
  }
  return out;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

Launch launch(const std::string& dir, const std::string& keys, const std::vector<std::string>& args,
              const std::vector<std::string>& env) {
  Launch l;
  // Trace and screenshots go to a fresh folder for each launch, so two launches from one install
  // folder don't overwrite each other's output.
  const std::string out = korvelin::test::temp_dir();
  l.shots = out;
  std::vector<std::string> a{"--headless", "--fast", "--trace", out + "/trace", "--shots", out};
  if (!keys.empty()) a.insert(a.end(), {"--keys", keys});
  a.insert(a.end(), args.begin(), args.end());
  l.result = korvelin::test::run(dir + "/demo", a, env);
  l.trace = read_calls(out + "/trace");
  return l;
}

// Calls that match no branch add no letter. The exit question is looked for in the arguments of
// any call, so it counts in text mode as well as in graphics.
std::string course(const std::vector<Call>& calls) {
  std::string s;
  for (const Call& c : calls) {
    if (c.call == "outtextxy" && c.args == "20 200 КОРВЕЛИН") s += 'T';
    else if (c.call == "outtextxy" && c.args.find("ЖЕЛАЕМ УСПЕХА !") != std::string::npos) s += 'I';
    else if (c.call == "outtextxy" && c.args == "110 10 КОРВЕЛИН ") s += 'C';
    else if (c.call == "delay" && c.args == "500") s += 'P';
    else if (c.call == "system" && c.args == "hexa") s += 'H';
    else if (c.call == "system" && c.args == "pyra") s += 'Y';
    else if (c.args.find("ВЫХОД ИЗ ПРОГРАММЫ ?") != std::string::npos) s += 'B';
  }
  return s;
}

long ms_of(const std::vector<Call>& calls, const std::string& call, const std::string& args, int nth) {
  // nth is lowered only when name and prefix both match. With nth 1 the first match turns it to 0
  // and the second returns its time.
  for (const Call& c : calls)
    if (c.call == call && starts_with(c.args, args) && nth-- == 0) return c.ms;
  return -1;
}

const Launch& quiet_run() {
  // The static makes the first caller pay for the run; later callers in the same process share it.
  static const Launch l = launch(install(Child::standin, Child::standin), "", {"--cycles", "1"});
  return l;
}

const std::vector<long>& quiet_passes() {
  static const std::vector<long> passes = [] {
    std::vector<long> ms;
    for (const Call& c : quiet_run().demo_calls())
      if (c.call == "delay" && c.args == "500") ms.push_back(c.ms);
    return ms;
  }();
  // A wrong count is recorded but the list is still returned, so callers check its size before
  // indexing.
  EXPECT_EQ(passes.size(), 16u);
  return passes;
}

Picture shot(const Launch& l, const std::string& name) { return korvelin::test::read_shot(l.shots + "/" + name); }

}  // namespace demo_test
