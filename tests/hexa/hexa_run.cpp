// Running hexa for the program tests and reading its outputs back.
#include "tests/hexa/hexa_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/png.h"
#include "tests/support/run.h"

namespace hexa_test {

namespace {

std::vector<Call> read_trace(const std::string& path) {
  std::vector<Call> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    // "hexa#1 <ms> <call> <args...>"
    const auto a = l.find(' ');
    const auto b = l.find(' ', a + 1);
    out.push_back({std::stol(l.substr(a + 1, b - a - 1)), l.substr(b + 1)});
  }
  return out;
}

}  // namespace

HexaRun run_hexa(const std::string& keys) {
  HexaRun r;
  r.dir = korvelin::test::temp_dir();
  std::vector<std::string> args{"--headless", "--fast", "--shots", r.dir, "--trace", r.dir + "/trace"};
  if (!keys.empty()) {
    args.push_back("--keys");
    args.push_back(keys);
  }
  korvelin::test::RunResult res = korvelin::test::run(korvelin::test::bin("hexa"), args);
  r.status = res.status;
  r.err = res.err;
  r.trace = read_trace(r.dir + "/trace");
  return r;
}

const HexaRun& plain_run() {
  static const HexaRun r = run_hexa("");
  return r;
}

Picture shot(const HexaRun& r, const std::string& name) {
  Picture p;
  int w = 0, h = 0;
  const bool ok = korvelin::read_png(r.dir + "/" + name, &p.px, &w, &h);
  EXPECT_TRUE(ok && w == 640 && h == 480) << "no screenshot " << name;
  if (!ok || w != 640 || h != 480) p.px.assign(640 * 480, 0);
  return p;
}

std::string shot_named(const HexaRun& r, const std::string& prefix) {
  for (const auto& e : std::filesystem::directory_iterator(r.dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) == 0) return n;
  }
  return "";
}

std::vector<std::string> calls(const std::vector<Call>& trace) {
  std::vector<std::string> out;
  for (const Call& c : trace) out.push_back(c.call);
  return out;
}

long find_call(const std::vector<Call>& trace, const std::string& call, long from_ms, long to_ms) {
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (trace[i].ms >= from_ms && trace[i].ms <= to_ms && trace[i].call == call) return static_cast<long>(i);
  }
  return -1;
}

void PrintTo(const Call& c, std::ostream* os) { *os << c.ms << " " << c.call; }

std::vector<Call> main_flow(const std::vector<Call>& trace) {
  // A run of the handler: gettextsettings, setvect 9, the read of port 60h with its
  // acknowledge (3 calls), then setvect 9 when the key is not the C of Ctrl+C; else the
  // confirmation, which ends 8 calls after it puts the screen back.
  constexpr std::size_t kPrefix = 6;
  std::vector<Call> out;
  for (std::size_t i = 0; i < trace.size();) {
    if (trace[i].call != "gettextsettings") {
      out.push_back(trace[i++]);
      continue;
    }
    i += kPrefix;
    if (i < trace.size() && trace[i].call == "setvect 9") {
      ++i;
      continue;
    }
    while (i < trace.size() && trace[i].call != "putimage 168 4 0") ++i;
    i += 9;
  }
  return out;
}

int boxes(const std::vector<Call>& trace) {
  int n = 0;
  for (const Call& c : trace) n += c.call == "getimage 168 4 482 72";
  return n;
}

}  // namespace hexa_test
