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
      {"a page's pause", {Kind::delay, 1000, false, false}, Mark::page},
      {"the shortest reading pause", {Kind::delay, 500, false, false}, Mark::page},
      {"the cursor's stop at a point", {Kind::delay, 300, false, false}, Mark::none},
      {"the prompt's blink", {Kind::delay, 200, false, false}, Mark::none},
      {"a pause inside the exit box", {Kind::delay, 1000, true, false}, Mark::none},
      {"a wait for a key", {Kind::polling_loop, 0, false, false}, Mark::page},
      {"the exit box's wait for its answer", {Kind::polling_loop, 0, true, false}, Mark::none},
      {"a task's first clear", {Kind::cleardevice, 0, false, true}, Mark::task},
      {"a clear in another viewport", {Kind::cleardevice, 0, false, false}, Mark::none},
      {"a clear in a handler", {Kind::cleardevice, 0, true, true}, Mark::none},
      {"a drawing call after the viewport", {Kind::other, 0, false, true}, Mark::none},
  };
  for (const Case& c : cases) EXPECT_EQ(mark_of(c.call), c.mark) << c.what;
}

TEST(Marks, PreviousPagesAndTasksFromAnyMoment) {
  Marks m;
  for (long ms : {1000L, 2000L, 3000L, 5000L, 6000L}) m.add(Mark::page, ms);
  m.add(Mark::task, 0);
  m.add(Mark::task, 4000);
  m.add(Mark::page, 2000);  // seen again by a replay: kept once
  struct Case {
    long now;
    long previous, task_start;
    int page, task;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1},
      {1000, 0, 0, 1, 1},        // on the first page: the one before is the start
      {2500, 1000, 0, 2, 1},     // inside page 2: back to page 1
      {4500, 2000, 4000, 3, 2},  // task 2, still on page 3
      {6000, 5000, 4000, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(m.previous_page(c.now), c.previous);
    EXPECT_EQ(m.task_start(c.now), c.task_start);
    EXPECT_EQ(m.page_number(c.now), c.page);
    EXPECT_EQ(m.task_number(c.now), c.task);
  }
  EXPECT_EQ(m.task(1), 0);
  EXPECT_EQ(m.task(2), 4000);
  EXPECT_EQ(m.task(3), -1);

  m.forget_after(2000);  // a seek back to 2000: what came later will be seen anew
  EXPECT_EQ(m.page_number(9000), 2);
  EXPECT_EQ(m.previous_page(9000), 1000);
  EXPECT_EQ(m.task(2), -1);
}

}  // namespace
}  // namespace korvelin
