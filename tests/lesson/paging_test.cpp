// Whole lessons paced by the pupil in both figure programs: each page of the construction
// waits once it is drawn, with the row that names its keys; →, Space and ENTER go on at
// once, other keys and keys typed while the page was drawn do not; ← goes back to the page
// before as it stood, and going on from there shows the pictures of going straight; F10
// leaves and Esc asks at a page; hostile keys over the pages end the lesson as ever, the same
// each time. Timed (--pace auto), a page stands for its words instead.
// --points starts the lesson on that section at once, judged as the pupil's points are (an
// exercise's too).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "korvelin/graphics.h"
#include "tests/lesson/figures.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"
#include "tests/support/run.h"

namespace korvelin::test {
namespace {

constexpr long kFirstTurnMs = 10000;  // the first page waits by then
const std::string kKeysRow = "outtextxy 20 94 → дальше   ← назад";
// The keys' row on the screen: the panel's sixth row of sans serif size 2.
constexpr int kRowLeft = 24, kRowTop = 450, kRowRight = 300, kRowBottom = 467;

bool keys_row_shown(const Picture& p) { return p.count(YELLOW, kRowLeft, kRowTop, kRowRight, kRowBottom) > 0; }

// The machine times at which the panel is written: the pages, the first the instructions.
std::vector<long> panel_times(const std::vector<Call>& trace) {
  std::vector<long> out;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].call == "clearviewport" && trace[i - 1].call == "setviewport 4 356 630 470 1")
      out.push_back(trace[i].ms);
  }
  return out;
}

// The closing box's frame.
const std::string kClosingBox = "rectangle 100 13 530 70";

class Paging : public ::testing::TestWithParam<Figure> {
 protected:
  const Figure& fig() const { return GetParam(); }
  ProgramRun run(const std::vector<chosen_tip>& tips, const std::string& keys,
                 const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args = {"--headless", "--fast", "--lesson", "--points", points_option(tips)};
    args.insert(args.end(), more.begin(), more.end());
    return run_traced(fig().program, keys, args);
  }
  std::string named(const std::string& tag) const { return std::string(fig().program) + "-1-" + tag; }
  // The shots of a run taken by page_turns, in the order of their times.
  std::vector<Picture> waiting(const ProgramRun& r, const std::vector<long>& at) const {
    std::vector<Picture> out;
    for (const long ms : at) out.push_back(shot(r, shot_name(named(""), ms)));
    return out;
  }
};

TEST_P(Paging, EachPageWaitsOnceDrawnAndTheKeysGoOnAtOnce) {
  for (const auto& tips : {fig().good, fig().internal}) {
    const std::vector<std::vector<std::string>> pages = shown_pages(plan_for(fig().model(), tips));
    const int n = static_cast<int>(pages.size());
    std::string keys = page_turns(kFirstTurnMs, n);
    // At each wait keys that turn no page; while each next page is drawn, a → too early.
    for (int i = 0; i < n; ++i) {
      const long at = turn_ms(kFirstTurnMs, i);
      keys += std::to_string(at - 600) + ":up " + std::to_string(at - 400) + ":x " + std::to_string(at - 300) +
              ":click:300,200 " + std::to_string(at + 200) + ":right ";
    }
    const long f10 = turn_ms(kFirstTurnMs, n) + 1000;
    const ProgramRun r = run(tips, keys + std::to_string(f10) + ":f10");
    ASSERT_EQ(r.status, 0) << r.err;
    // The instructions, then every page part, each the moment the key before it came.
    const std::vector<long> written = panel_times(r.trace);
    ASSERT_EQ(written.size(), pages.size() + 1);
    for (int i = 1; i < n; ++i) EXPECT_EQ(written[static_cast<std::size_t>(i + 1)], turn_ms(kFirstTurnMs, i - 1));
    const long box = find_call(r.trace, kClosingBox);
    ASSERT_NE(box, -1);
    EXPECT_EQ(r.trace[static_cast<std::size_t>(box)].ms, turn_ms(kFirstTurnMs, n - 1)) << "the last page's key";
    // The keys' row stands under every page that waits, and goes as it is left.
    EXPECT_EQ(count_calls(r.trace, kKeysRow), 2 * n);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(keys_row_shown(shot_at(r, turn_ms(kFirstTurnMs, i) - 1))) << i;
    EXPECT_FALSE(keys_row_shown(shot(r, shot_named(r, named("close-")))));
    EXPECT_EQ(r.trace[static_cast<std::size_t>(find_call(r.trace, "closegraph"))].ms, f10) << "F10 at once";
  }
  // A page too long for the rows above the keys goes on to a second (the cube's never is).
  const construct::plan internal = plan_for(fig().model(), fig().internal);
  EXPECT_EQ(shown_pages(internal).size() > internal.pages.size(), fig().splits);
}

TEST_P(Paging, BackAPageIsThatPageAsItStoodAndOnAgainIsGoingStraight) {
  const int n = static_cast<int>(shown_pages(plan_for(fig().model(), fig().good)).size());
  ASSERT_GE(n, 5);
  std::vector<long> straight_at;
  for (int i = 0; i < n; ++i) straight_at.push_back(turn_ms(kFirstTurnMs, i) - 1);
  const long end = turn_ms(kFirstTurnMs, n + 2);
  const ProgramRun straight = run(fig().good, page_turns(kFirstTurnMs, n) + std::to_string(end) + ":f10");
  ASSERT_EQ(straight.status, 0) << straight.err;
  const std::vector<Picture> pictures = waiting(straight, straight_at);

  // At the fourth page ←, a shot, and the pages turned on from there.
  const int back = 3;
  const long left = turn_ms(kFirstTurnMs, back);
  std::string keys = page_turns(kFirstTurnMs, back) + std::to_string(left - 1) + ":shot " + std::to_string(left) +
                     ":left " + std::to_string(left + 1000) + ":shot " + page_turns(left + kTurnMs, n - back + 1) +
                     std::to_string(end) + ":f10";
  const ProgramRun r = run(fig().good, keys);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<long> at(straight_at.begin(), straight_at.begin() + back + 1);
  at.push_back(left + 1000);
  for (int i = back - 1; i < n; ++i) at.push_back(turn_ms(left + kTurnMs, i - back + 1) - 1);
  const std::vector<Picture> seen = waiting(r, at);
  for (int i = 0; i <= back; ++i)
    EXPECT_EQ(seen[static_cast<std::size_t>(i)], pictures[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(seen[back + 1], pictures[back - 1]) << "the page before, as it waited";
  // The seek lands where that page waits: the run goes on there with nothing but polls for
  // the pupil's input until the next key.
  const auto seek = std::adjacent_find(r.trace.begin(), r.trace.end(), [](const Call& a, const Call& b) {
    return b.ms < a.ms;
  });
  ASSERT_NE(seek, r.trace.end()) << "the run went back in machine time";
  int polls = 0;
  for (auto c = seek + 1; c != r.trace.end() && c->ms < left + kTurnMs; ++c, ++polls) {
    EXPECT_TRUE(c->call.starts_with("intr 51 245") || c->call.starts_with("bdos 6 255 0")) << c->call;
  }
  EXPECT_GT(polls, 0);
  for (int i = back - 1; i < n; ++i)
    EXPECT_EQ(seen[static_cast<std::size_t>(i + 3)], pictures[static_cast<std::size_t>(i)]) << "page " << i;
  EXPECT_EQ(shot(r, shot_named(r, named("close-"))), shot(straight, shot_named(straight, named("close-"))));
}

TEST_P(Paging, F10LeavesAtAPageAndEscAsksFirst) {
  const long at = turn_ms(kFirstTurnMs, 2);
  const std::string esc = std::to_string(at) + ":esc " + std::to_string(at + 500) + ":shot ";
  // Esc, N: the page waits on, and → goes on; F10 at the next page ends the program at once.
  ProgramRun r = run(fig().good, page_turns(kFirstTurnMs, 2) + esc + std::to_string(at + 1000) + ":n " +
                                     std::to_string(at + 2000) + ":right " + std::to_string(at + 10000) + ":f10");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(shot_at(r, at + 500).at(330, 394), LIGHTMAGENTA) << "the exit box over the panel";
  const std::vector<long> written = panel_times(r.trace);
  EXPECT_EQ(written.back(), at + 2000);
  EXPECT_EQ(r.trace[static_cast<std::size_t>(find_call(r.trace, "closegraph"))].ms, at + 10000);
  EXPECT_EQ(find_call(r.trace, kClosingBox), -1) << "no closing box";
  // Esc, Y ends it with status 1.
  r = run(fig().good, page_turns(kFirstTurnMs, 2) + esc + std::to_string(at + 1000) + ":y");
  EXPECT_EQ(r.status, 1) << r.err;
}

// The blank-separated words of the lines.
int words(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) ++n;
  }
  return n;
}

TEST_P(Paging, TimedPagesStandForTheirWordsOnceDrawn) {
  const std::vector<std::vector<std::string>> pages = shown_pages(plan_for(fig().model(), fig().internal));
  const ProgramRun r = run(fig().internal, std::to_string(kLessonEndMs) + ":f10", {"--pace", "auto"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(count_calls(r.trace, kKeysRow), 0) << "no keys' row";
  // Each page part stands, after its drawing, for 0.45 s a word and 2 s at least: the last
  // delay before the next page (or the closing box) is its stand, and the page lasts longer.
  std::vector<long> ends = panel_times(r.trace);
  ASSERT_EQ(ends.size(), pages.size() + 1);
  ends.erase(ends.begin(), ends.begin() + 2);
  const long box = find_call(r.trace, kClosingBox);
  ASSERT_NE(box, -1);
  ends.push_back(r.trace[static_cast<std::size_t>(box)].ms);
  bool longer = false;
  for (std::size_t i = 0, at = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i].front());
    long stand = -1;
    for (; at < r.trace.size() && r.trace[at].ms < ends[i]; ++at) {
      if (r.trace[at].call.rfind("delay ", 0) == 0) stand = std::stol(r.trace[at].call.substr(6));
    }
    const long expected = std::max(2000L, 450L * words(pages[i]));
    EXPECT_EQ(stand, expected);
    longer |= expected > 2000;
  }
  EXPECT_TRUE(longer) << "a page of more than four words";
}

TEST_P(Paging, GivenPointsAreThePupilsAndStartTheSectionAtOnce) {
  const std::vector<std::string> timed = {"--headless", "--fast", "--lesson", "--pace", "auto"};
  const std::string f10 = std::to_string(kLessonEndMs) + ":f10";
  const ProgramRun clicked = [&] {
    std::string keys;
    long ms = kLessonStartMs;
    for (const chosen_tip& t : fig().good) {
      keys += std::to_string(ms) + ":click:" + std::to_string(t.x + 4) + "," + std::to_string(t.y + 10) + " " +
              std::to_string(ms + 50) + ":enter " + std::to_string(ms + 100) + ":" + t.digit + " ";
      ms += 2500;
    }
    return run_traced(fig().program, keys + f10, timed);
  }();
  const ProgramRun given = run(fig().good, f10, {"--pace", "auto"});
  ASSERT_EQ(clicked.status, 0) << clicked.err;
  ASSERT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(shot(given, shot_named(given, named("close-"))), shot(clicked, shot_named(clicked, named("close-"))));
  EXPECT_LT(panel_times(given.trace).at(1), panel_times(clicked.trace).at(1) - kLessonStartMs)
      << "the construction at once";
  // The next section is the pupil's: F8 and the point choice waits.
  const long box = [&] {
    const long i = find_call(given.trace, kClosingBox);
    return i < 0 ? -1 : given.trace[static_cast<std::size_t>(i)].ms;
  }();
  ASSERT_GT(box, 0);
  const ProgramRun again =
      run(fig().good, std::to_string(box + 100) + ":f8 " + std::to_string(box + 20000) + ":f10", {"--pace", "auto"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(count_calls(again.trace, "setfillstyle 7 9"), count_calls(given.trace, "setfillstyle 7 9"))
      << "one section only";
  EXPECT_EQ(again.trace[static_cast<std::size_t>(find_call(again.trace, "closegraph"))].ms, box + 20000);
}

TEST_P(Paging, BadPointsStopWithOneLineAndNothingStarts) {
  const chosen_tip a = fig().good[0], b = fig().good[1], c = fig().good[2];
  const char no_face = static_cast<char>('1' + fig().faces);
  const struct {
    std::vector<chosen_tip> tips;
    std::string why;
  } cases[] = {
      {{{a.x, a.y, b.digit}, b, c}, "point 1 is not on face " + std::string(1, b.digit)},
      {{a, {b.x, b.y, no_face}, c},
       std::string("point 2: there is no face ") + no_face + " (the faces are 1-" + std::to_string(fig().faces) + ")"},
      {{a, b, a}, "point 3 is on point 1 or too near it"},
      {{a, {-4, 0, b.digit}, c}, "point 2 is outside the drawing (4,10)-(630,350)"},
      {{fig().near_miss, b, c},
       "point 1 lies just beside face " + std::string(1, fig().near_miss.digit) + ", not on it or its edge"},
      {fig().line, "the three points lie on one line"},
  };
  // An exercise's points are judged as a lesson's.
  for (const char* mode : {"--lesson", "--exercise"}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(mode) + ": " + k.why);
      const std::string dir = temp_dir();
      const RunResult r = test::run(bin(fig().program), {"--headless", "--fast", mode, "--shots", dir + "/shots",
                                                         "--trace", dir + "/trace", "--points", points_option(k.tips)});
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, std::string(fig().program) + ": --points " + points_option(k.tips) + ": " + k.why + "\n")
          << r.err;
      EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing made";
    }
  }
}

TEST_P(Paging, HostileKeysAtThePagesEndTheLessonCleanlyAndTheSameEachTime) {
  // Random keys and clicks over the pages: → and ← turn them both ways, Esc and Ctrl+C open
  // the box, N and Y answer it, F10 leaves; each run ends as a lesson may, and a run again
  // on the same keys makes the same calls (every seek a replay of the same input).
  int went_back = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const std::string keys = hostile_script(seed, {270, 140, 415, 285});
    const ProgramRun r = run(fig().good, keys);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status << r.err;
    EXPECT_EQ(run(fig().good, keys).trace, r.trace);
    went_back += std::adjacent_find(r.trace.begin(), r.trace.end(), [](const Call& a, const Call& b) {
                   return b.ms < a.ms;
                 }) != r.trace.end();
  }
  EXPECT_GT(went_back, 0) << "no run went back a page";
}

INSTANTIATE_TEST_SUITE_P(Figures, Paging, ::testing::Values(kCube, kTetrahedron));

}  // namespace
}  // namespace korvelin::test
