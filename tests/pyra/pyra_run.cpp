// Running pyra for the program tests and reading its outputs back.
//
// Depends on: tests/support/run.h, platform/host/png.h, GoogleTest.
#include "tests/pyra/pyra_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/host/png.h"
#include "tests/support/run.h"

namespace pyra_test {

namespace {

// "pyra#1 <ms> <call> <args...>"
std::vector<Call> read_trace(const std::string& path) {
  std::vector<Call> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    const auto a = l.find(' ');
    const auto b = l.find(' ', a + 1);
    out.push_back({std::stol(l.substr(a + 1, b - a - 1)), l.substr(b + 1)});
  }
  return out;
}

}  // namespace

Outcome run_pyra(const std::string& keys, const std::vector<std::string>& args,
             const std::vector<std::string>& env) {
  Outcome r;
  r.dir = korvelin::test::temp_dir();
  std::vector<std::string> all = args;
  for (const std::string& a : {std::string("--shots"), r.dir, std::string("--trace"), r.dir + "/trace"})
    all.push_back(a);
  if (!keys.empty()) {
    all.push_back("--keys");
    all.push_back(keys);
  }
  korvelin::test::RunResult res = korvelin::test::run(korvelin::test::bin("pyra"), all, env);
  r.status = res.status;
  r.out = res.out;
  r.err = res.err;
  r.trace = read_trace(r.dir + "/trace");
  return r;
}

const Outcome& plain_run() {
  static const Outcome r = run_pyra("");
  return r;
}

int Picture::count(int c, int l, int t, int r, int b) const {
  int n = 0;
  for (int y = t; y <= b; ++y) {
    for (int x = l; x <= r; ++x) n += at(x, y) == c;
  }
  return n;
}

Picture shot(const Outcome& r, const std::string& name) {
  Picture p;
  int w = 0, h = 0;
  const bool ok = korvelin::read_png(r.dir + "/" + name, &p.px, &w, &h);
  EXPECT_TRUE(ok && w == 640 && h == 480) << "no screenshot " << name;
  if (!ok || w != 640 || h != 480) p.px.assign(640 * 480, 0);
  return p;
}

Picture shot_at(const Outcome& r, long ms) { return shot(r, "pyra-1-" + std::to_string(ms) + ".png"); }

long find_call(const std::vector<Call>& trace, const std::string& call, long from) {
  for (auto i = static_cast<std::size_t>(std::max(from, 0L)); i < trace.size(); ++i) {
    if (trace[i].call == call) return static_cast<long>(i);
  }
  return -1;
}

long find_nth(const std::vector<Call>& trace, const std::string& call, int n) {
  long i = -1;
  for (int k = 0; k < n; ++k) {
    i = find_call(trace, call, i + 1);
    if (i < 0) return -1;
  }
  return i;
}

int count_calls(const std::vector<Call>& trace, const std::string& call) {
  return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const Call& c) { return c.call == call; }));
}

}  // namespace pyra_test
