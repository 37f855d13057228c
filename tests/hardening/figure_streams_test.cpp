// Hostile key streams against the figure programs: seeded random scripts of thousands of
// key events, headless under the virtual clock. A few checked boxes stand in the lesson's
// long open delays, each with keys typed while it is up; bursts of hostile keys come at
// single moments anywhere else, each ending with N, so that every box a burst opens closes
// at that same moment. The seed is in every failure's message.
//
// Without Y the main flow (the handler's and the boxes' calls taken out) is that of a run
// without keys, call for call and at the same times but for the time the checked boxes
// stood open; around each checked box (shots just before its Ctrl+C, while it is up, just
// after its N) the screen is what it was. A stream that ends on Y ends the program with
// status 1 through the box, the lesson having run as without keys until then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/hardening/key_stream.h"
#include "tests/support/run.h"

namespace harden {
namespace {

using korvelin::test::Picture;

constexpr int kMagenta = 5, kLightMagenta = 13;

std::vector<std::string> calls_of(const std::vector<Call>& flow) { return korvelin::test::calls(flow); }

// A stream for a figure program and what it leads to: the checked boxes, and how much later
// than without keys the lesson runs from each (each stands open for its own length).
struct Stream {
  Script script;
  std::vector<Checked> checked;
  std::vector<std::pair<long, long>> shifts;  // (plain time of a checked box, its length)
  long shift_at(long plain_ms) const {
    long sum = 0;
    for (auto [from, len] : shifts) sum += from < plain_ms ? len : 0;
    return sum;
  }
};

struct Interval {
  long from, to;
};

// The delays of at least min_ms that run with the keyboard line open and interrupts on.
std::vector<Interval> open_delays(const std::vector<Call>& main, long min_ms) {
  std::vector<Interval> out;
  bool masked = false, off = false;
  for (const Call& c : main) {
    if (c.call == "outportb 33 2") masked = true;
    if (c.call == "outportb 33 0") masked = false;
    if (c.call == "disable") off = true;
    if (c.call == "enable") off = false;
    if (masked || off || c.call.rfind("delay ", 0) != 0) continue;
    const long len = std::stol(c.call.substr(6));
    if (len >= min_ms) out.push_back({c.ms, c.ms + len});
  }
  return out;
}

// Checked boxes in open delays, each open from its Ctrl+C for 1 + the keys typed into it,
// and bursts of hostile keys at single moments anywhere else: each burst ends with N, so that
// every box it opens is closed at that same moment and the lesson's times stay as they were.
Stream figure_stream(const Flow& plain, unsigned seed, bool ends_on_y) {
  std::mt19937 rng(seed);
  Stream s;
  std::vector<Interval> delays = open_delays(plain.main, 150);
  std::shuffle(delays.begin(), delays.end(), rng);
  delays.resize(std::min<std::size_t>(delays.size(), 6));
  std::sort(delays.begin(), delays.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });

  std::vector<Interval> quiet;  // plain times kept free of bursts
  for (std::size_t k = 0; k < delays.size(); ++k) {
    const Interval& d = delays[k];
    const long m = std::uniform_int_distribution<long>(1, 5)(rng);  // keys typed into the box
    const long plain_c = std::uniform_int_distribution<long>(d.from + 20, d.to - 20 - m)(rng);
    const long c = plain_c + s.shift_at(plain_c);
    const bool y = ends_on_y && k + 1 == delays.size();
    s.script.add(c - 1, "shot");
    s.script.add(c, "ctrl+c");
    s.script.add(c + 1, "shot");
    for (long i = 1; i <= m; ++i) s.script.add(c + i, hostile(rng, {false, true, true}));
    s.script.add(c + m + 1, y ? "y" : "n");
    s.script.add(c + m + 2, "shot");
    s.checked.push_back({c, c + m + 1});
    s.shifts.push_back({plain_c, m + 1});
    quiet.push_back({plain_c - 10, plain_c + m + 10});
  }
  const long end = plain.main.back().ms;
  for (int burst = 0; burst < 100; ++burst) {
    const long u = std::uniform_int_distribution<long>(1, end - 1)(rng);
    if (std::any_of(quiet.begin(), quiet.end(), [u](const Interval& q) { return u >= q.from && u <= q.to; })) continue;
    const long at = u + s.shift_at(u);
    const int n = std::uniform_int_distribution<int>(10, 40)(rng);
    for (int i = 0; i < n; ++i) s.script.add(at, hostile(rng, {}));
    s.script.add(at, "n");
  }
  return s;
}

struct Figure {
  const char* program;
};

class FigureStreams : public ::testing::TestWithParam<Figure> {};

TEST_P(FigureStreams, LeaveTheLessonAsItWasOrEndItOnY) {
  const std::string program = GetParam().program;
  const std::string path = korvelin::test::bin(program);
  const Outcome plain = run_stream(path, program, "");
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(plain.flow.error, "");
  ASSERT_EQ(plain.flow.handler_runs, 0);

  for (unsigned seed = 1; seed <= 4; ++seed) {
    const bool ends_on_y = seed == 4;
    const Stream s = figure_stream(plain.flow, seed, ends_on_y);
    SCOPED_TRACE(program + " seed " + std::to_string(seed));
    ASSERT_GE(s.checked.size(), 3u);
    const Outcome o = run_stream(path, program, s.script.text());
    ASSERT_EQ(o.flow.error, "");
    std::printf("%s seed %u: %ld key events, %d handler runs, %zu boxes, status %d\n", program.c_str(), seed,
                s.script.keys(), o.flow.handler_runs, o.flow.boxes.size(), o.status);
    EXPECT_GE(s.script.keys(), 2000);
    ASSERT_EQ(o.err, "");
    EXPECT_EQ(buffers_sized(o.trace), buffers_sized(o.flow.main)) << "a box sized a buffer";

    // Each checked box opened at its Ctrl+C and closed at its answer.
    std::size_t found = 0;
    for (const Checked& c : s.checked) {
      const auto box = std::find_if(o.flow.boxes.begin(), o.flow.boxes.end(), [&](const Box& b) { return b.up_ms == c.c_ms; });
      if (box == o.flow.boxes.end()) {
        ADD_FAILURE() << "no box at " << c.c_ms;
        continue;
      }
      ++found;
      EXPECT_EQ(box->answered_ms, c.answer_ms);
    }
    EXPECT_GT(o.flow.boxes.size(), found) << "the bursts open boxes too";

    if (ends_on_y) {
      EXPECT_EQ(o.status, 1);
      ASSERT_FALSE(o.flow.boxes.empty());
      EXPECT_EQ(o.flow.boxes.back().answer, 'Y');
      EXPECT_EQ(o.flow.boxes.back().answered_ms, s.checked.back().answer_ms);
      // Up to the Y, the lesson ran as it does without keys.
      const std::vector<std::string> got = calls_of(o.flow.main), want = calls_of(plain.flow.main);
      ASSERT_LE(got.size(), want.size());
      EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin()));
      continue;
    }
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(std::all_of(o.flow.boxes.begin(), o.flow.boxes.end(), [](const Box& b) { return b.answer == 'N'; }));
    ASSERT_EQ(calls_of(o.flow.main), calls_of(plain.flow.main));
    for (std::size_t i = 0; i < o.flow.main.size(); ++i) {
      const Call& p = plain.flow.main[i];
      ASSERT_EQ(o.flow.main[i].ms, p.ms + s.shift_at(p.ms)) << "call " << i << ": " << p.call;
    }
    // Around each checked box: the box while it is up, and exactly the old screen after N.
    for (const Checked& c : s.checked) {
      const Picture before = o.shot(c.c_ms - 1), up = o.shot(c.c_ms + 1), after = o.shot(c.answer_ms + 1);
      EXPECT_TRUE(after == before) << "the screen after the N at " << c.answer_ms;
      const korvelin::test::Diff d = korvelin::test::diff(before, up, 172, 360, 486, 428);
      EXPECT_EQ(d.outside, 0) << "the box at " << c.c_ms << " drew outside its place";
      EXPECT_EQ(up.at(174, 394), kMagenta);
      EXPECT_EQ(up.at(179, 394), kLightMagenta);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FigureStreams, ::testing::Values(Figure{"hexa"}, Figure{"pyra"}),
                         [](const ::testing::TestParamInfo<Figure>& p) { return std::string(p.param.program); });

}  // namespace
}  // namespace harden
