// Seeks by replay over whole lessons: every page mark reached by a seek shows, pixel for
// pixel, the picture an uninterrupted run shows there, forward and backward, from the middle
// of a task, with an exit box answered N before the marks; and the trace of a run that went
// back is the uninterrupted run's calls, before the seek and again after its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/trace.h"

namespace korvelin::test {
namespace {

const std::vector<std::string> kFastPages = {"--headless", "--fast", "--shots-at", "pages"};
constexpr const char* kBoxAnsweredN = "3000:ctrl+c 3500:n";
constexpr long kMidTaskMs = 25000;  // inside the first task of either lesson

// A key script that seeks from the middle of a task to each mark in turn, with a shot at
// each: the events after a seek are on its new timeline.
std::string seek_chain(const std::vector<long>& marks) {
  std::string keys = kBoxAnsweredN;
  long at = kMidTaskMs;
  for (long m : marks) {
    keys += " " + std::to_string(at) + ":seek:" + std::to_string(m) + " " + std::to_string(m) + ":shot";
    at = m + 1;
  }
  return keys;
}

class Seek : public ::testing::TestWithParam<const char*> {};

TEST_P(Seek, ToEveryPageMarkShowsTheUninterruptedPictureForwardAndBackward) {
  const std::string program = GetParam();
  const ProgramRun plain = run_traced(program, kBoxAnsweredN, kFastPages);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // The marks after the box: a seek back before it would leave the box out of the new
  // timeline (only the keys before a seek's target are replayed).
  std::vector<long> marks = page_marks(plain);
  std::erase_if(marks, [](long m) { return m < 3500; });
  ASSERT_GE(marks.size(), 20u) << "a whole lesson has many pages";
  ASSERT_LT(marks.front(), kMidTaskMs) << "seeks go back from the middle of the task too";

  std::vector<long> backward(marks.rbegin(), marks.rend());
  for (const std::vector<long>* order : {&marks, &backward}) {
    const ProgramRun r = run_traced(program, seek_chain(*order));
    ASSERT_EQ(r.status, 0) << r.err;
    for (long m : *order) {
      SCOPED_TRACE(program + " page at " + std::to_string(m) + (order == &marks ? " forward" : " backward"));
      const Picture expected = shot(plain, shot_name(program + "-1-page-", m));
      const Picture got = shot_at(r, m);
      ASSERT_TRUE(expected.ok() && got.ok());
      const Diff d = diff(expected, got, 0, 0, 639, 479);
      EXPECT_EQ(d.inside, 0);
    }
    // Machine time stays the whole run's: the last seek's run ends where a plain one does.
    EXPECT_EQ(shot_ms(r.dir, program + "-1-end-"), shot_ms(plain.dir, program + "-1-end-"));
  }
}

TEST_P(Seek, ARestartedRunTracesTheSameCallsAsAFreshOne) {
  const std::string program = GetParam();
  const std::vector<std::string> fast = {"--headless", "--fast"};
  const ProgramRun boxed = run_traced(program, kBoxAnsweredN, fast);
  const ProgramRun plain = run_traced(program, "", fast);
  ASSERT_EQ(boxed.status, 0) << boxed.err;
  ASSERT_EQ(plain.status, 0) << plain.err;
  struct Case {
    long from, to;
    const ProgramRun& after;  // a seek back before the box leaves it out of the new timeline
  };
  // Back to the very start, back inside a task after the box, and forward past pages.
  for (const Case& c : {Case{kMidTaskMs + 1, 0, plain}, Case{kMidTaskMs + 1, 4000, boxed},
                        Case{kMidTaskMs + 1, 40000, boxed}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    const ProgramRun r = run_traced(
        program, std::string(kBoxAnsweredN) + " " + std::to_string(c.from) + ":seek:" + std::to_string(c.to), fast);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.trace, seeked_calls(boxed.trace, c.after.trace, c.from, c.to));
    EXPECT_EQ(shot(r, shot_named(r, program + "-1-end-")), shot(c.after, shot_named(c.after, program + "-1-end-")));
  }
}

TEST_P(Seek, StartAndTaskBeginTheRunWhereAPlainRunIsThen) {
  const std::string program = GetParam();
  const std::vector<std::string> fast = {"--headless", "--fast"};
  const ProgramRun plain = run_traced(program, "", fast);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const long third_task = plain.trace[static_cast<std::size_t>(find_nth(plain.trace, "cleardevice", 3))].ms;
  struct Case {
    std::vector<std::string> args;
    long from;  // the first traced call comes after this
  };
  for (const Case& c : {Case{{"--start", "20000"}, 20000}, Case{{"--task", "3"}, third_task}}) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = fast;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::string at = std::to_string(c.from + 100);
    const ProgramRun r = run_traced(program, at + ":shot", args);
    const ProgramRun same = run_traced(program, at + ":shot", fast);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.trace.empty());
    EXPECT_GT(r.trace.front().ms, c.from);
    EXPECT_EQ(shot_at(r, c.from + 100), shot_at(same, c.from + 100));
    EXPECT_EQ(shot_ms(r.dir, program + "-1-end-"), shot_ms(plain.dir, program + "-1-end-"));
  }
}

// The calls of one program's run in a trace that several wrote.
std::vector<Call> calls_of(const ProgramRun& r, const std::string& program) {
  std::vector<Call> out;
  for (const TraceLine& l : read_trace(r.dir + "/trace")) {
    if (l.program == program) out.push_back({l.ms, l.call});
  }
  return out;
}

TEST(SeekInTheLauncher, BackToItsScreensOrPastAChildThatIsNotStartedAgain) {
  const std::vector<std::string> cycle = {"--headless", "--fast", "--cycles", "1"};
  const ProgramRun plain = run_traced("demo", "", cycle);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<Call> launcher = calls_of(plain, "demo#1");
  const long hexa_start = launcher[static_cast<std::size_t>(find_call(launcher, "system hexa"))].ms;
  const long pyra_start = launcher[static_cast<std::size_t>(find_call(launcher, "system pyra"))].ms;
  const std::size_t hexa_calls = calls_of(plain, "hexa#1").size();
  ASSERT_GT(hexa_calls, 0u);
  struct Case {
    long to;
    std::size_t hexa_runs;  // the child runs again only when the seek went back before it
  };
  const long from = pyra_start - 998;  // in the chooser after hexa, between two of its polls
  for (const Case c : {Case{20000, 2}, Case{hexa_start + 500, 1}}) {
    SCOPED_TRACE(c.to);
    const ProgramRun r =
        run_traced("demo", std::to_string(from) + ":seek:" + std::to_string(c.to), cycle);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(calls_of(r, "demo#1"), seeked_calls(launcher, launcher, from, c.to));
    EXPECT_EQ(calls_of(r, "hexa#1").size(), c.hexa_runs * hexa_calls);
  }
}

TEST(SeekInTheLauncher, AltNOnItsOwnScreensDoesNothing) {
  // The title, the introduction and the chooser have no tasks to go to.
  const std::vector<std::string> cycle = {"--headless", "--fast", "--cycles", "1"};
  const ProgramRun plain = run_traced("demo", "", cycle);
  const ProgramRun asked = run_traced("demo", "3001:host:task1 20001:host:task3 43001:host:task2", cycle);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(asked.status, 0) << asked.err;
  EXPECT_EQ(calls_of(asked, "demo#1"), calls_of(plain, "demo#1"));
}

INSTANTIATE_TEST_SUITE_P(Lessons, Seek, ::testing::Values("hexa", "pyra"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace korvelin::test
