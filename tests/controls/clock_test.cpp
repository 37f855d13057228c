// The host's hold on machine time: host keys that the programs never see, a pause that
// stands still for seconds of wall time, and speeds that scale the wall time of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/trace.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

// Host events 200 times a second through the first task's first pages, cycling through the
// keys that do not move the run (a seek does, and is tested on its own).
std::string hammered_host_keys() {
  const char* keys[] = {"host:help",   "host:hide",  "host:slower", "host:faster", "speed:4",
                        "host:record", "host:screenshot", "hold:0",  "host:record", "speed:0.25"};
  std::string script;
  int i = 0;
  for (long ms = 0; ms <= 10000; ms += 5, ++i) script += std::to_string(ms) + ":" + keys[i % 10] + " ";
  return script;
}

TEST(HostKeys, ARunFullOfThemEndsExactlyAsARunWithout) {
  const ProgramRun plain = run_traced("hexa", "3000:ctrl+c 3500:n");
  const ProgramRun hammered = run_traced("hexa", "3000:ctrl+c 3500:n " + hammered_host_keys());
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(hammered.status, 0) << hammered.err;
  EXPECT_EQ(hammered.trace, plain.trace);
  EXPECT_EQ(shot(hammered, shot_named(hammered, "hexa-1-end-")), shot(plain, shot_named(plain, "hexa-1-end-")));
  // The host's screenshots and recordings were made, outside what the program sees.
  int pngs = 0, gifs = 0;
  for (const auto& f : fs::directory_iterator(hammered.dir)) {
    const std::string name = f.path().filename().string();
    if (name.rfind("hexa-1-key-", 0) != 0) continue;
    EXPECT_GT(fs::file_size(f.path()), 0u) << name;
    (f.path().extension() == ".png" ? pngs : gifs) += 1;
  }
  EXPECT_GT(pngs, 0);
  EXPECT_GT(gifs, 0);
}

TEST(HostKeys, SeeksHammeredAtAnyMomentLeaveTheRunWhole) {
  const ProgramRun plain = run_traced("pyra", "");
  std::string script = "2000:ctrl+c 2100:host:next 2200:n ";
  const char* keys[] = {"host:next", "host:previous", "host:task-start", "host:task2", "host:next",
                        "host:task1", "host:task3",   "host:next",       "host:previous"};
  long ms = 3000;
  for (int i = 0; i < 300; ++i, ms += 4) script += std::to_string(ms) + ":" + keys[i % 9] + " ";
  const ProgramRun r = run_traced("pyra", script);
  ASSERT_EQ(r.status, 0) << r.err;
  // After the last seek the lesson runs to its end untouched.
  EXPECT_EQ(shot(r, shot_named(r, "pyra-1-end-")), shot(plain, shot_named(plain, "pyra-1-end-")));
}

long wall_ms_of(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

TEST(Pause, TheTraceStandsStillForItsWallTimeAndGoesOnWithTheSameCalls) {
  const std::vector<std::string> real = {"--headless"};
  const std::string end = " 3000:ctrl+c 3100:y";
  auto plain_run = std::async(std::launch::async, [&] { return run_traced("hexa", end.substr(1), real); });
  ProgramRun held;
  const long held_wall = wall_ms_of([&] { held = run_traced("hexa", "1000:hold:5000" + end, real); });
  const ProgramRun plain = plain_run.get();
  ASSERT_EQ(held.status, 1) << held.err;
  ASSERT_EQ(plain.status, 1) << plain.err;
  const long end_ms = shot_ms(held.dir, "hexa-1-end-");
  EXPECT_GE(held_wall, end_ms + 5000) << "the pause held for its 5 s of wall time";
  // Machine time did not move meanwhile: the cursor's 4 ms steps go on without a gap.
  for (std::size_t i = 1; i < held.trace.size(); ++i) {
    if (held.trace[i].ms > 2900) break;
    EXPECT_LT(held.trace[i].ms - held.trace[i - 1].ms, 1100) << held.trace[i].call;
  }
  // Under the real clock a loaded machine computes fewer calls in a time: the calls before
  // the box are the same as far as both runs got, well past the pause.
  auto before = [](const std::vector<Call>& t) {
    std::vector<std::string> out;
    for (const Call& c : t)
      if (c.ms < 2900) out.push_back(c.call);
    return out;
  };
  const std::vector<std::string> a = before(held.trace), b = before(plain.trace);
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t first_after = 0;
  while (first_after < held.trace.size() && held.trace[first_after].ms <= 1500) ++first_after;
  ASSERT_GT(n, first_after) << "both runs went well past the pause";
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<long>(n), b.begin()));
}

TEST(Pause, FromAKeyScriptWithoutAWindowEndsWithOneLineInsteadOfHanging) {
  const ProgramRun r = run_traced("hexa", "1000:host:pause 2000:host:pause");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("hexa: paused, but nothing can resume it", 0), 0u) << r.err;
  EXPECT_EQ(shot_ms(r.dir, "hexa-1-end-"), 1000) << "it ends where it was paused";
}

// The wall time between two screenshots of a run, from their files' times: the run's own
// start and end (loading, the sanitizers' leak check) do not count.
long wall_ms_between(const std::string& first, const std::string& second) {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(fs::last_write_time(second) - fs::last_write_time(first)).count());
}

// The machine time and name of the run's first shot event's screenshot (taken at the first call
// at or after its time: under the real clock a few milliseconds in); ms -1 when none.
struct FirstShot {
  long ms = -1;
  std::string name;
};
FirstShot first_shot(const ProgramRun& r) {
  FirstShot first;
  for (const auto& f : fs::directory_iterator(r.dir)) {
    const std::string name = f.path().filename().string();
    // Before its initgraph the program is in text mode: that shot is the text screen's.
    for (const std::string& prefix : {r.program + "-1-", r.program + "-1-text-"}) {
      if (name.rfind(prefix, 0) != 0 || !std::isdigit(static_cast<unsigned char>(name[prefix.size()]))) continue;
      const long ms = std::stol(name.substr(prefix.size()));
      if (first.ms < 0 || ms < first.ms) first = {ms, name};
    }
  }
  return first;
}

TEST(Speed, WallTimeIsMachineTimeOverTheSpeed) {
  struct Case {
    const char* speed;
    long end_ms;  // where the run is ended
    double factor;
  };
  const Case cases[] = {{"2", 8000, 2.0}, {"0.5", 5000, 0.5}};
  std::vector<std::future<ProgramRun>> runs;
  for (const Case& c : cases) {
    runs.push_back(std::async(std::launch::async, [c] {
      const std::string keys = "0:shot " + std::to_string(c.end_ms) + ":ctrl+c " + std::to_string(c.end_ms + 10) + ":y";
      return run_traced("hexa", keys, {"--headless", "--speed", c.speed});
    }));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].speed);
    const ProgramRun r = runs[i].get();
    ASSERT_EQ(r.status, 1) << r.err;
    const std::string end = shot_named(r, "hexa-1-end-");
    const FirstShot first = first_shot(r);
    ASSERT_GE(first.ms, 0);
    const double machine = static_cast<double>(shot_ms(r.dir, "hexa-1-end-") - first.ms);
    const double expected = machine / cases[i].factor;
    const double wall = static_cast<double>(
        wall_ms_between(r.dir + "/" + first.name, r.dir + "/" + end));
    // A wrong speed is off by half or double; a loaded machine delays a shot's file by tens
    // of milliseconds.
    EXPECT_NEAR(wall, expected, 0.05 * expected);
    // In machine time the lesson keeps its pace: a page's pause lasts what it says (less
    // the time the page drew in, which the pause makes up), not that over or times the
    // speed. A process the machine did not run for a while wakes late from one pause, or
    // draws late before another, which the pause makes up: most pauses are the measure.
    const std::vector<Call>& t = r.trace;
    std::vector<long> off;  // each pause's machine time less its length
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
      if (t[k].call.rfind("delay ", 0) != 0) continue;
      const long length = std::stol(t[k].call.substr(6));
      if (length < 500 || t[k + 1].ms > t.back().ms - 100) continue;  // not one the box cut
      off.push_back(t[k + 1].ms - t[k].ms - length);
    }
    ASSERT_FALSE(off.empty());
    const auto kept = std::count_if(off.begin(), off.end(), [](long o) { return o >= -100 && o <= 100; });
    EXPECT_GE(2 * kept, static_cast<long>(off.size())) << "most pauses last their length";
  }
}

}  // namespace
}  // namespace korvelin::test
