// Any sequence of key events: the lesson either runs on to its normal end, with every box
// closed by N leaving the screen exactly as it was, or ends with status 1 on a Y answered
// to the box. Seeded random scripts of bursts of keys typed inside the lesson's delays.
#include <gtest/gtest.h>

#include <random>

#include "tests/hexa/hexa_run.h"

namespace hexa_test {
namespace {

struct Interval {
  long from, to;
};

// The delays of the run without keys that lie outside the masked sections.
std::vector<Interval> open_delays(const std::vector<Call>& t) {
  std::vector<Interval> out;
  bool masked = false;
  for (const Call& c : t) {
    if (c.call == "outportb 33 2") masked = true;
    if (c.call == "outportb 33 0") masked = false;
    if (!masked && c.call.rfind("delay ", 0) == 0) out.push_back({c.ms, c.ms + std::stol(c.call.substr(6))});
  }
  return out;
}

const char* const kKeys[] = {
    "c",          "y",           "n",           "x",         "a",          "enter",      "esc",
    "space",      "left",        "up",          "f8",        "f10",        "ctrl",       "rctrl",
    "shift",      "alt",         "pause",       "ctrl+c",    "ctrl+c",     "ctrl+c",     "press:ctrl",
    "release:ctrl", "press:c",   "release:c",   "press:rctrl", "release:y", "release:n",  "ctrl+break",
    "shift+c",    "alt+c",       "ctrl+x",      "press:ctrl", "press:ctrl", "rctrl+c",
};

// The main flow's calls, clboard's copy of the ring's head left out of its write: the head
// moves when Ctrl+Break empties the ring.
std::vector<std::string> flow_calls(const std::vector<Call>& trace) {
  std::vector<std::string> out = calls(main_flow(trace));
  for (std::string& c : out) {
    if (c.rfind("pokeb 64 28 ", 0) == 0) c = "pokeb 64 28";
  }
  return out;
}

struct Burst {
  long at;    // first key; a shot one millisecond before
  long done;  // the closing N; a shot two milliseconds after
};

TEST(BadInput, AnyKeysLeaveTheLessonRunningOrEndItOnY) {
  const ProgramRun& plain = plain_run();
  const Picture plain_end = shot(plain, shot_named(plain, "hexa-1-end-"));
  std::vector<Interval> delays;
  for (const Interval& d : open_delays(plain.trace))
    if (d.to - d.from >= 300) delays.push_back(d);
  ASSERT_GE(delays.size(), 20u);

  int boxes_seen = 0;
  for (unsigned seed = 1; seed <= 25; ++seed) {
    // Every fifth script ends its last burst with Ctrl+C and Y instead of N.
    const bool ends_on_y = seed % 5 == 0;
    std::mt19937 rng(seed);
    // Three bursts in three different delays, in time order; each ends with N so that a
    // box it opened is answered. A burst moves the later lesson by at most its length.
    std::vector<std::size_t> pick;
    while (pick.size() < 3) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, delays.size() - 1)(rng);
      if (std::find(pick.begin(), pick.end(), k) == pick.end()) pick.push_back(k);
    }
    std::sort(pick.begin(), pick.end());
    std::string keys;
    std::vector<Burst> bursts;
    for (std::size_t k : pick) {
      const bool last = k == pick.back();
      const Interval& d = delays[k];
      const long at = std::uniform_int_distribution<long>(d.from + 60, d.to - 80)(rng);
      const int n = std::uniform_int_distribution<int>(1, 8)(rng);
      keys += std::to_string(at - 1) + ":shot ";
      for (int i = 0; i < n; ++i) {
        const std::size_t which = std::uniform_int_distribution<std::size_t>(0, std::size(kKeys) - 1)(rng);
        keys += std::to_string(at + i) + ":" + kKeys[which] + " ";
      }
      if (last && ends_on_y) {
        keys += std::to_string(at + n) + ":ctrl+c " + std::to_string(at + n + 1) + ":y ";
        continue;
      }
      keys += std::to_string(at + n) + ":n " + std::to_string(at + n + 2) + ":shot ";
      bursts.push_back({at, at + n});
    }

    const ProgramRun r = run_hexa(keys);
    const std::string what = "seed " + std::to_string(seed) + ": " + keys;
    boxes_seen += boxes(r.trace);
    ASSERT_TRUE(r.status == 0 || r.status == 1) << what << "\n" << r.err;
    if (ends_on_y) {
      EXPECT_EQ(r.status, 1) << what;
    }
    if (r.status == 1) {
      ASSERT_GE(r.trace.size(), 4u);
      EXPECT_EQ(r.trace[r.trace.size() - 4].call, "closegraph") << what;
      EXPECT_EQ(r.trace.back().call, "exit 1") << what;
      EXPECT_GE(boxes(r.trace), 1) << what;
    } else {
      EXPECT_EQ(flow_calls(r.trace), flow_calls(plain.trace)) << what;
      EXPECT_EQ(shot(r, shot_named(r, "hexa-1-end-")), plain_end) << what;
    }
    // Around each burst the lesson stood in one delay: the screen is as it was.
    for (const Burst& b : bursts) {
      const std::string before = shot_name("hexa-1-", b.at - 1);
      const std::string after = shot_name("hexa-1-", b.done + 2);
      if (shot_named(r, after).empty()) continue;  // ended by Y in this burst
      EXPECT_EQ(shot(r, before), shot(r, after)) << what << " burst at " << b.at;
    }
  }
  EXPECT_GT(boxes_seen, 20) << "the scripts reach the box";
}

}  // namespace
}  // namespace hexa_test
