// The teacher's controls in a lesson: its pages are the pages the lesson shows in its text
// panel (not every drawing step's pause), a step back lands on the page before, Alt+N goes
// to the start of the pupil's section N when it exists and the strip says when it does not,
// a step forward while the lesson waits for the pupil stops there and the strip says so,
// and a seek back replays the pupil's clicks as well as keys. Paced by the pupil, the pupil's
// ← is Alt+Left, strip and all, and Alt+Right turns a page that waits, the turn kept for
// the replays after it. (Timed pages where the timing is not what is tested.)
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/child.h"
#include "platform/host/child_screen.h"
#include "platform/host/display.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"
#include "tests/support/trace.h"

namespace korvelin::test {
namespace {

const std::vector<std::string> kLesson = {"--headless", "--fast", "--lesson", "--pace", "auto"};
// The cube's first preset points: drawing-window tips and their faces.
const std::vector<chosen_tip> kTips = {{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}};
// F8 in the closing box of their section: its timed pages are over by then.
constexpr long kSecondSectionMs = 150000;
// A machine time kSecondSectionMs + after, as a key script writes it.
std::string second(long after) { return std::to_string(kSecondSectionMs + after); }

// The points chosen by a click on each tip, ENTER and the face's digit.
std::string clicked(const std::vector<chosen_tip>& tips) {
  std::string keys;
  long ms = kLessonStartMs;
  for (const chosen_tip& t : tips) {
    keys += std::to_string(ms) + ":click:" + std::to_string(t.x + 4) + "," + std::to_string(t.y + 10) + " " +
            std::to_string(ms + 50) + ":enter " + std::to_string(ms + 100) + ":" + t.digit + " ";
    ms += 2500;
  }
  return keys;
}

// The points chosen by arrows from the cube's starting tip.
std::string walked(const std::vector<chosen_tip>& tips) {
  long ms = kLessonStartMs;
  int x = 240, y = 200;
  return walk_to(tips, &x, &y, &ms);
}

// Where the lesson writes a page into its text panel: the panel cleared.
std::vector<long> panel_pages(const std::vector<Call>& trace) {
  std::vector<long> out;
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].call == "clearviewport" && trace[i - 1].call == "setviewport 4 356 630 470 1") out.push_back(trace[i].ms);
  }
  return out;
}

// A window that keeps every control strip the program lays over it.
class StripWindow final : public Display {
 public:
  bool open(const std::string&, std::string*) override { return true; }
  void set_title(const std::string&) override {}
  void show_graphics(std::span<const std::uint8_t>) override {}
  void show_text(const TextScreen&) override {}
  void wait_events(int, DisplayEvents*) override {}
  void show_strip(const StripState& s) override { strips.push_back(s); }
  std::vector<StripState> strips;
};

// The lesson run as a launcher's child, in a window that keeps its strips: the events are
// the child's (hexa@MS:WHAT). Its pages timed, or paced by the pupil from the points given.
std::vector<StripState> strips_of(const std::string& keys, int* status, const std::string& points = "") {
  std::string mine;
  std::istringstream words(keys);
  for (std::string w; words >> w;) mine += "hexa@" + w + " ";
  StripWindow window;
  ChildScreen screen(window, kNormalSpeed);
  std::string why;
  EXPECT_TRUE(screen.open(&why)) << why;
  std::vector<std::string> env = {"KORVELIN_RUN=1", "KORVELIN_CHANNEL=" + std::to_string(kChannelFd),
                                  "KORVELIN_MODE=lesson", "KORVELIN_CLOCK=virtual", "KORVELIN_KEYS=" + mine};
  env.push_back(points.empty() ? "KORVELIN_PACE=auto" : "KORVELIN_POINTS=" + points);
  *status = run_child("hexa", env, &screen);
  return window.strips;
}

bool noted(const std::vector<StripState>& strips, StripNote note, int task = 0) {
  return std::any_of(strips.begin(), strips.end(), [&](const StripState& s) {
    return s.visible && s.note == note && (note != StripNote::no_such_section || s.note_task == task);
  });
}

TEST(LessonControls, ThePagesAreThePanelsAndAStepBackLandsOnThePageBefore) {
  const std::string end = std::to_string(kLessonEndMs) + ":f10";
  std::vector<std::string> paged = kLesson;
  paged.insert(paged.end(), {"--shots-at", "pages"});
  const ProgramRun plain = run_traced("hexa", clicked(kTips) + end, paged);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<long> pages = page_marks(plain);
  EXPECT_EQ(pages, panel_pages(plain.trace)) << "a page where the panel is written, and nowhere else";
  ASSERT_GE(pages.size(), 8u);
  // Back from the middle of the construction to the page before; the pupil's points stay
  // chosen, and the strip then names that page.
  const long from = pages[6] + 300;
  const std::string back = std::to_string(from) + ":host:previous ";
  const ProgramRun once = run_traced("hexa", clicked(kTips) + back + end, kLesson);
  ASSERT_EQ(once.status, 0) << once.err;
  EXPECT_EQ(once.trace, seeked_calls(plain.trace, plain.trace, from, pages[5]));
  int status = -1;
  const std::vector<StripState> strips = strips_of(clicked(kTips) + back + "60001:ctrl+c 60101:y", &status);
  EXPECT_EQ(status, 1);
  // The key shows the strip on page 7; the landing names page 6 of task 1.
  auto shown = [&](int page) {
    return std::find_if(strips.begin(), strips.end(), [&](const StripState& st) {
      return st.visible && st.page == page && st.task == 1;
    });
  };
  ASSERT_NE(shown(7), strips.end());
  EXPECT_NE(std::find_if(shown(7), strips.end(), [](const StripState& st) { return st.visible && st.page == 6; }),
            strips.end());
}

TEST(LessonControls, AnUnmadeSectionIsNoneAndAStepForwardStopsWhereThePupilIsWaitedFor) {
  // The points, the construction, the closing box: F8 starts section 2, whose points the
  // pupil is choosing from then on; Ctrl+C and Y end the lesson.
  const std::string first = walked(kTips);
  std::vector<std::string> paged = kLesson;
  paged.insert(paged.end(), {"--shots-at", "pages"});
  const std::string end = second(0) + ":f8 " + second(8001) + ":ctrl+c " + second(8101) + ":y";
  const ProgramRun plain = run_traced("hexa", first + end, paged);
  ASSERT_EQ(plain.status, 1) << plain.err;
  const std::vector<long> pages = page_marks(plain);
  const long last_page = *std::prev(std::lower_bound(pages.begin(), pages.end(), kSecondSectionMs));  // of the first
  ASSERT_GT(last_page, 20000) << "a construction's page";
  struct Case {
    const char* what;
    std::string asked;
    StripNote note;
    int task;
  };
  const Case cases[] = {
      {"Alt+3 with two sections made", second(6001) + ":host:task3", StripNote::no_such_section, 3},
      {"Alt+Right while the points are chosen", second(6001) + ":host:next", StripNote::waits_for_input, 0},
      // From the last page the replay runs through the hatch to the closing box, which waits.
      {"Alt+Right on the last page", std::to_string(last_page + 101) + ":host:next", StripNote::waits_for_input, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string keys = first + c.asked + " " + end;
    int status = -1;
    const std::vector<StripState> strips = strips_of(keys, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(noted(strips, c.note, c.task));
    EXPECT_FALSE(noted(strips, StripNote::no_such_section, 2));
    // The lesson ends as one without the key: the section the pupil is in stays.
    const ProgramRun r = run_traced("hexa", keys, kLesson);
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(shot(r, shot_named(r, "hexa-1-end-")), shot(plain, shot_named(plain, "hexa-1-end-")));
    if (c.note == StripNote::no_such_section || c.asked.starts_with(second(6001))) {
      EXPECT_EQ(r.trace, plain.trace) << "nothing moved";
    }
  }
}

TEST(LessonControls, AltNGoesToTheStartOfThePupilsSectionN) {
  const std::string keys = walked(kTips) + second(0) + ":f8 ";
  const std::string end = " " + second(6000) + ":ctrl+c " + second(6100) + ":y";
  const ProgramRun plain = run_traced("hexa", keys + end, kLesson);
  ASSERT_EQ(plain.status, 1) << plain.err;
  const std::vector<long> sections = task_starts(plain.trace);
  ASSERT_EQ(sections.size(), 2u);
  const long asked = kSecondSectionMs + 5001;  // while the pupil chooses the second section's points, between polls
  auto calls = [&](long after, long until) {
    std::vector<Call> out;
    for (const Call& c : plain.trace) {
      if (c.ms > after && c.ms <= until) out.push_back(c);
    }
    return out;
  };
  struct Case {
    const char* key;
    long lands;
    long same_until;  // the run after the landing is the plain one's up to here
  };
  // Only the input before the section's start is replayed: at the first section's start
  // the pupil's points are to be chosen anew, and the run is the plain one's until they were.
  for (const Case c : {Case{"host:task2", sections[1], kLessonEndMs}, Case{"host:task1", sections[0], kLessonStartMs - 1}}) {
    SCOPED_TRACE(c.key);
    const ProgramRun r = run_traced("hexa", keys + std::to_string(asked) + ":" + c.key + end, kLesson);
    EXPECT_EQ(r.status, 1) << r.err;
    std::vector<Call> expected = calls(-1, asked);
    const std::vector<Call> after = calls(c.lands, c.same_until);
    expected.insert(expected.end(), after.begin(), after.end());
    ASSERT_GE(r.trace.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.trace.begin()));
    if (c.lands == sections[1]) {
      EXPECT_EQ(r.trace, expected);
    }
  }
}

TEST(LessonControls, ASeekBackReplaysThePupilsClicksAndKeysAndEndsAsTheLessonWithout) {
  struct Case {
    const char* how;
    std::string choose;
  };
  const std::string end = std::to_string(kLessonEndMs) + ":f10";
  for (const Case& c : {Case{"by arrows", walked(kTips)}, Case{"by clicks", clicked(kTips)}}) {
    SCOPED_TRACE(c.how);
    const ProgramRun plain = run_traced("hexa", c.choose + end, kLesson);
    const ProgramRun r = run_traced("hexa", c.choose + "40001:seek:20000 " + end, kLesson);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.trace, seeked_calls(plain.trace, plain.trace, 40001, 20000));
    EXPECT_EQ(shot(r, shot_named(r, "hexa-1-close-")), shot(plain, shot_named(plain, "hexa-1-close-")));
  }
}

// The run's calls from the last time its machine time went back (a seek back) on.
std::vector<Call> after_seek(const std::vector<Call>& trace) {
  const auto back =
      std::adjacent_find(trace.rbegin(), trace.rend(), [](const Call& a, const Call& b) { return a.ms < b.ms; });
  return back == trace.rend() ? std::vector<Call>{} : std::vector<Call>(back.base() - 1, trace.end());
}

// A lesson paced by the pupil, on the points given.
const std::vector<std::string> kPaced = {"--headless", "--fast", "--lesson", "--points", points_option(kTips)};
constexpr long kFirstTurnMs = 10000;  // the first page waits by then

TEST(LessonControls, ThePupilsLeftIsAltLeftAndTheStripNamesThePageShown) {
  const int back = 3;  // at the fourth page of the construction
  const long at = turn_ms(kFirstTurnMs, back);
  const std::string end = page_turns(at + kTurnMs, 3) + std::to_string(at + 5 * kTurnMs) + ":f10";
  const std::string before = page_turns(kFirstTurnMs, back) + std::to_string(at + 1000) + ":shot ";
  const ProgramRun left = run_traced("hexa", before + std::to_string(at) + ":left " + end, kPaced);
  const ProgramRun alt = run_traced("hexa", before + std::to_string(at) + ":host:previous " + end, kPaced);
  ASSERT_EQ(left.status, 0) << left.err;
  ASSERT_EQ(alt.status, 0) << alt.err;
  EXPECT_EQ(shot_at(left, at + 1000), shot_at(alt, at + 1000));
  EXPECT_EQ(shot(left, shot_named(left, "hexa-1-close-")), shot(alt, shot_named(alt, "hexa-1-close-")));
  const std::vector<Call> landed = after_seek(left.trace);
  ASSERT_FALSE(landed.empty());
  EXPECT_EQ(landed, after_seek(alt.trace)) << "the same run from the landing on";
  // The strip: the fourth page of the construction (the sixth of the run: the instructions
  // come first) when asked, then the page before, both ways.
  for (const char* how : {"left", "host:previous"}) {
    SCOPED_TRACE(how);
    int status = -1;
    const std::vector<StripState> strips =
        strips_of(before + std::to_string(at - 500) + ":host:help " + std::to_string(at) + ":" + how + " " + end,
                  &status, points_option(kTips));
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(strips.empty());
    const auto asked = std::find_if(strips.begin(), strips.end(), [](const StripState& st) { return st.help; });
    ASSERT_NE(asked, strips.end());
    EXPECT_EQ(asked->page, back + 2);
    EXPECT_NE(std::find_if(asked, strips.end(), [&](const StripState& st) { return st.page == back + 1; }),
              strips.end());
  }
}

TEST(LessonControls, AltRightTurnsAWaitingPageAndTheReplaysKeepTheTurn) {
  const int n = 8;
  std::vector<long> waits;
  for (int i = 0; i < n; ++i) waits.push_back(turn_ms(kFirstTurnMs, i) - 1);
  const std::string end = std::to_string(turn_ms(kFirstTurnMs, n + 1)) + ":f10";
  const ProgramRun straight = run_traced("hexa", page_turns(kFirstTurnMs, n) + end, kPaced);
  ASSERT_EQ(straight.status, 0) << straight.err;
  // Alt+Right instead of the third page's key: the fourth page stands drawn, waiting, at once.
  const int k = 2;
  const long alt = turn_ms(kFirstTurnMs, k);
  std::string keys = page_turns(kFirstTurnMs, n);
  const long seen = alt + kTurnMs / 2;
  keys.replace(keys.find(std::to_string(alt) + ":enter"), std::to_string(alt).size() + 6,
               std::to_string(alt) + ":host:next " + std::to_string(seen) + ":shot");
  const ProgramRun r = run_traced("hexa", keys + end, kPaced);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(shot_at(r, seen), shot_at(straight, waits[k + 1]));
  for (int i = k + 1; i < n; ++i) EXPECT_EQ(shot_at(r, waits[i]), shot_at(straight, waits[i])) << i;
  EXPECT_EQ(shot(r, shot_named(r, "hexa-1-close-")), shot(straight, shot_named(straight, "hexa-1-close-")));
  // A seek back to a moment after it replays the turn where it was given, and the key after;
  // a key then makes up for the one the seek went back over.
  const long seek = turn_ms(kFirstTurnMs, k + 1) + 5000, asked = turn_ms(kFirstTurnMs, k + 3) - kTurnMs / 2;
  std::string back = keys;
  back.insert(back.find(std::to_string(waits[k + 3]) + ":shot"), std::to_string(asked) + ":seek:" +
                                                                     std::to_string(seek) + " " +
                                                                     std::to_string(asked + 1) + ":shot " +
                                                                     std::to_string(asked + 1000) + ":right ");
  const ProgramRun b = run_traced("hexa", back + end, kPaced);
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(shot_at(b, asked + 1), shot_at(straight, waits[k + 2])) << "the page shown at that moment";
  EXPECT_EQ(shot(b, shot_named(b, "hexa-1-close-")), shot(straight, shot_named(straight, "hexa-1-close-")));
}

}  // namespace
}  // namespace korvelin::test
