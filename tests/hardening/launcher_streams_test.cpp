// Hostile key streams against the launcher, in its first chooser run (stand-in children,
// --cycles 1), headless under the virtual clock; the seed is in every failure's message.
// Keys on the title screens would end them early, so the streams keep to the chooser, whose
// polls read only Ctrl+C.
//
// First checked boxes (three; one when the stream ends on Y), each with keys typed before and
// while it is up and answered N after the next poll must have opened it; shots before its
// Ctrl+C, while it is up and after its N. Then bursts of thousands of hostile keys, half of
// them opening with Ctrl+C, each followed by two N answers (a Pause swallows one), and a
// last N well after the last burst for a box the last poll may open. The boxes the bursts
// open take keys of the bursts that follow.
// The launcher's box reads characters, so each answer first lets go of Ctrl and Alt.
//
// Without Y the main flow (every poll's box or emptying of the buffer taken out) is that of a
// run without keys, and each checked box puts back exactly what it covered. A stream that
// ends on Y (a Ctrl+C once the buffer is surely empty, then Y) ends the launcher with 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/hardening/key_stream.h"
#include "tests/support/run.h"

namespace harden {
namespace {

namespace fs = std::filesystem;
using korvelin::test::bin;
using korvelin::test::Picture;

constexpr int kMagenta = 5, kLightMagenta = 13;
constexpr long kPassMs = 500;  // a chooser pass: its delay, after which the next pass polls
// The rectangle the launcher's box saves and puts back.
constexpr int kBoxLeft = 188, kBoxTop = 398, kBoxRight = 502, kBoxBottom = 462;

const std::vector<std::string> kAnswer = {"release:ctrl", "release:alt", "n"};

std::string install() {
  const std::string dir = korvelin::test::temp_dir();
  fs::copy_file(bin("demo"), dir + "/demo");
  fs::copy_file(bin("hexa_standin"), dir + "/hexa");
  fs::copy_file(bin("pyra_standin"), dir + "/pyra");
  return dir;
}

struct Stream {
  Script script;
  std::vector<Checked> checked;
};

// passes: the times of the first chooser run's pass delays in the run without keys. A box
// holds the launcher, so later passes come later than there: what is timed from them lies
// in the chooser all the same.
Stream launcher_stream(const std::vector<long>& passes, unsigned seed, bool ends_on_y) {
  std::mt19937 rng(seed);
  Stream s;
  long t = passes[0] + 50;
  for (int k = 0; k < (ends_on_y ? 1 : 3); ++k) {
    // The next poll comes within a pass: the box is up by t + kPassMs.
    s.script.add(t - 1, "shot");
    s.script.add(t, "ctrl+c");
    const int typed = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 1; i <= typed; ++i)
      s.script.add(t + i * 50 + std::uniform_int_distribution<long>(0, 40)(rng), hostile(rng, {false, false, false}));
    s.script.add(t + kPassMs + 3, "shot");
    s.script.add(t + kPassMs + 5, kAnswer);
    s.script.add(t + kPassMs + 6, "shot");
    s.checked.push_back({t, t + kPassMs + 5});
    t += kPassMs + 20;
  }
  // The stream's last box must come up before the chooser's last pass polls.
  const long noise_end = ends_on_y ? passes[8] - 3 * kPassMs - 200 : passes[6];
  long last = t;
  const long noise_start = t + 20;
  for (long u = noise_start; u < noise_end; u += std::uniform_int_distribution<long>(4, 40)(rng)) {
    // A Ctrl+Break empties the buffer and leaves its own word at the head, so that no poll
    // after it finds a Ctrl+C first: every other second is without Break.
    const bool breaks = (u - noise_start) / 1000 % 2 == 1;
    if (std::uniform_int_distribution<int>(0, 1)(rng)) s.script.add(u, "ctrl+c");
    const int n = std::uniform_int_distribution<int>(20, 60)(rng);
    for (int i = 0; i < n; ++i) s.script.add(u, hostile(rng, {true, true, breaks}));
    s.script.add(u + 1, kAnswer);
    s.script.add(u + 2, kAnswer);
    last = u;
  }
  // Within a pass after the last burst a poll may open a box; this answers it, or is thrown
  // away by the poll after.
  s.script.add(last + kPassMs + 100, kAnswer);
  if (ends_on_y) {
    const long c = last + 2 * kPassMs + 150;  // the buffer has been emptied by then
    s.script.add(c, "ctrl+c");
    s.script.add(c + kPassMs + 5, "y");
    s.checked.push_back({c, c + kPassMs + 5});
  }
  return s;
}

TEST(LauncherStreams, LeaveTheChooserAsItWasOrEndItOnY) {
  const std::string path = install() + "/demo";
  const Outcome plain = run_stream(path, "demo", "", {"--cycles", "1"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(plain.flow.error, "");
  ASSERT_TRUE(plain.flow.boxes.empty());
  std::vector<long> passes;
  for (const Call& c : plain.flow.main)
    if (c.call == "delay 500") passes.push_back(c.ms);
  ASSERT_GE(passes.size(), 9u);

  for (unsigned seed = 1; seed <= 3; ++seed) {
    const bool ends_on_y = seed == 3;
    const Stream s = launcher_stream(passes, seed, ends_on_y);
    SCOPED_TRACE("demo seed " + std::to_string(seed));
    const Outcome o = run_stream(path, "demo", s.script.text(), {"--cycles", "1"});
    ASSERT_EQ(o.flow.error, "");
    std::printf("demo seed %u: %ld key events, %d polls taken out, %zu boxes, status %d\n", seed, s.script.keys(),
                o.flow.handler_runs, o.flow.boxes.size(), o.status);
    EXPECT_GE(s.script.keys(), 2000);
    ASSERT_EQ(o.err, "");
    EXPECT_EQ(buffers_sized(o.trace), buffers_sized(o.flow.main)) << "a box sized a buffer";
    EXPECT_EQ(o.status, ends_on_y ? 1 : 0);

    for (const Checked& c : s.checked) {
      const auto box = std::find_if(o.flow.boxes.begin(), o.flow.boxes.end(), [&](const Box& b) {
        return b.up_ms >= c.c_ms && b.up_ms <= c.c_ms + kPassMs;
      });
      if (box == o.flow.boxes.end()) {
        ADD_FAILURE() << "no box after the Ctrl+C at " << c.c_ms;
        continue;
      }
      EXPECT_EQ(box->answered_ms, c.answer_ms);
      EXPECT_EQ(box->answer, ends_on_y && &c == &s.checked.back() ? 'Y' : 'N');
    }
    const std::vector<std::string> got = korvelin::test::calls(o.flow.main),
                                   want = korvelin::test::calls(plain.flow.main);
    if (ends_on_y) {
      ASSERT_LE(got.size(), want.size());
      EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
      continue;
    }
    EXPECT_EQ(got, want);
    for (const Checked& c : s.checked) {
      const Picture before = o.shot(c.c_ms - 1), up = o.shot(c.c_ms + kPassMs + 3), after = o.shot(c.answer_ms + 1);
      EXPECT_EQ(korvelin::test::diff(before, after, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom).inside, 0)
          << "the box of the Ctrl+C at " << c.c_ms << " left its mark";
      EXPECT_EQ(up.at(kBoxLeft + 2, 430), kMagenta);
      EXPECT_EQ(up.at(kBoxLeft + 7, 430), kLightMagenta);
    }
  }
}

}  // namespace
}  // namespace harden
