// The page and task marks: the rule on one call, and the run's list that the host keys
// move along.
#include "platform/marks.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

using Kind = SeenCall::Kind;

TEST(MarkRule, ReadingPausesAndKeyWaitsArePagesWholeScreenClearsAreTasks) {
  struct Case {
    const char* what;
    SeenCall call;
    Mark mark;
  };
  const Case cases[] = {
      {"a page's pause", {Kind::delay, 1000, false, false, false}, Mark::page},
      {"the shortest reading pause", {Kind::delay, 500, false, false, false}, Mark::page},
      {"the cursor's stop at a point", {Kind::delay, 300, false, false, false}, Mark::none},
      {"the prompt's blink", {Kind::delay, 200, false, false, false}, Mark::none},
      {"a pause inside the exit box", {Kind::delay, 1000, true, false, false}, Mark::none},
      {"a wait for a key", {Kind::polling_loop, 0, false, false, false}, Mark::page},
      {"the exit box's wait for its answer", {Kind::polling_loop, 0, true, false, false}, Mark::none},
      {"a task's first clear", {Kind::cleardevice, 0, false, true, false}, Mark::task},
      {"a clear in another viewport", {Kind::cleardevice, 0, false, false, false}, Mark::none},
      {"a clear in a handler", {Kind::cleardevice, 0, true, true, false}, Mark::none},
      {"a drawing call after the viewport", {Kind::other, 0, false, true, false}, Mark::none},
      // A lesson reports its pages: its drawing steps' pauses and its waits for the pupil
      // are not pages then, its tasks are found as ever.
      {"a lesson's page", {Kind::page_shown, 0, false, false, true}, Mark::page},
      {"a lesson's drawing step", {Kind::delay, 800, false, false, true}, Mark::none},
      {"a lesson's wait for the pupil", {Kind::polling_loop, 0, false, false, true}, Mark::none},
      {"a lesson's new section", {Kind::cleardevice, 0, false, true, true}, Mark::task},
      {"a page drawn in the exit box", {Kind::page_shown, 0, true, false, true}, Mark::none},
  };
  for (const Case& c : cases) EXPECT_EQ(mark_of(c.call), c.mark) << c.what;
}

TEST(Marks, PositionsAndTimesFromAnyMoment) {
  Marks m;
  m.add(Mark::task, 0);
  for (long ms : {1000L, 2000L, 3000L}) m.add(Mark::page, ms);
  m.add(Mark::task, 4000);
  m.add(Mark::page, 5000);
  m.add(Mark::page, 5000);  // two pages at one moment are two pages
  struct Case {
    long now;
    int page, task;
  };
  const Case cases[] = {
      {0, 0, 1},
      {999, 0, 1},
      {1000, 1, 1},  // a mark's own moment is on its page
      {2500, 2, 1},
      {4500, 3, 2},  // task 2, still on page 3
      {9000, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(m.number(Mark::page, c.now), c.page);
    EXPECT_EQ(m.number(Mark::task, c.now), c.task);
  }
  EXPECT_EQ(m.at(Mark::task, 1), 0);
  EXPECT_EQ(m.at(Mark::task, 2), 4000);
  EXPECT_EQ(m.at(Mark::task, 3), -1);
  EXPECT_EQ(m.at(Mark::page, 0), -1);
  EXPECT_EQ(m.at(Mark::page, 4), 5000);
  EXPECT_EQ(m.count(Mark::page), 5);

  m.clear();  // a seek back: the replay meets the marks anew
  EXPECT_EQ(m.count(Mark::page), 0);
  EXPECT_EQ(m.number(Mark::task, 9000), 0);
  EXPECT_EQ(m.at(Mark::task, 1), -1);
}

}  // namespace
}  // namespace korvelin
