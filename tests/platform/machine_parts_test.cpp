// The machine's parts alone: the Clock's speed, pause and replays keep machine time
// continuous; the Timeline's marks and replay cursor; the Presenter shows only changes; the
// Outputs' names; the child's environment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/child_link.h"
#include "platform/clock.h"
#include "platform/outputs.h"
#include "platform/presenter.h"
#include "platform/timeline.h"

namespace korvelin {
namespace {

long g_wall = 0;  // the test's wall clock, in ms
long test_wall() { return g_wall; }

struct ClockTest : ::testing::Test {
  long started = (g_wall = 100000);  // before the clock reads it
  Clock real{false, kNormalSpeed, test_wall};
};

TEST_F(ClockTest, RunsAtTheSpeedSetAndChangesSpeedWithoutAJump) {
  g_wall += 1000;
  EXPECT_EQ(real.now_ms(), 1000);
  real.set_speed(8);  // twice as fast from here
  EXPECT_EQ(real.now_ms(), 1000);
  g_wall += 500;
  EXPECT_EQ(real.now_ms(), 2000);
  real.set_speed(2);  // half as fast
  g_wall += 1000;
  EXPECT_EQ(real.now_ms(), 2500);
  EXPECT_EQ(real.wall_ms(), 2500);
  // A wait's wall time at half speed, rounded up; one with no deadline stays one.
  EXPECT_EQ(real.wall_for(3), 6);
  EXPECT_EQ(real.wall_for(kNever), kNever);
}

TEST_F(ClockTest, APauseStopsMachineTimeAndItGoesOnFromThereAfter) {
  g_wall += 700;
  real.set_paused(true);
  g_wall += 5000;
  EXPECT_EQ(real.now_ms(), 700);
  real.set_speed(8);  // changed while paused: still stopped
  EXPECT_EQ(real.now_ms(), 700);
  real.set_paused(false);
  g_wall += 100;
  EXPECT_EQ(real.now_ms(), 900);
}

TEST_F(ClockTest, AReplayRunsVirtualAndTheRunGoesOnFromWhereItGotTo) {
  g_wall += 1000;
  real.begin_replay(real.now_ms());
  EXPECT_TRUE(real.is_virtual());
  g_wall += 3000;  // the replay's wall time does not count
  EXPECT_EQ(real.now_ms(), 1000);
  real.set_virtual_ms(4200);
  EXPECT_EQ(real.now_ms(), 4200);
  real.end_replay();
  EXPECT_FALSE(real.is_virtual());
  EXPECT_EQ(real.now_ms(), 4200);
  g_wall += 50;
  EXPECT_EQ(real.now_ms(), 4250);
}

TEST_F(ClockTest, TheVirtualClockMovesOnlyWhenMovedAndARestartBeginsItAgain) {
  Clock virt(true, kNormalSpeed, test_wall);
  g_wall += 9000;
  EXPECT_EQ(virt.now_ms(), 0);
  virt.set_virtual_ms(2500);
  EXPECT_EQ(virt.now_ms(), 2500);
  EXPECT_EQ(virt.calendar_seconds(), 2);
  virt.restart();
  EXPECT_EQ(virt.now_ms(), 0);
}

ScriptEvent key_at(long ms, std::uint8_t code) {
  ScriptEvent e;
  e.ms = ms;
  e.codes = {code};
  return e;
}

TEST(Timeline, AReplayFromTheStartGivesTheKeptInputUpToItsMomentAtItsTimes) {
  Timeline t;
  t.keep_input(key_at(100, 0x1E));
  t.keep_input(key_at(300, 0x30));
  t.keep_input(key_at(900, 0x2E));
  t.keep_child_end(0, 500);
  t.aim(400, Mark::none, 0, 1000);
  t.replay_from_start(400);
  ASSERT_TRUE(t.replaying());
  EXPECT_EQ(t.next_input_ms(), 100);
  EXPECT_EQ(t.take_due_input(99), nullptr);
  ASSERT_NE(t.take_due_input(350), nullptr);
  const ScriptEvent* second = t.take_due_input(350);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->codes, std::vector<std::uint8_t>{0x30});
  EXPECT_EQ(t.take_due_input(5000), nullptr);  // the key after the moment is gone
  EXPECT_EQ(t.next_input_ms(), -1);
  EXPECT_FALSE(t.take_child_end());  // so is the child that ended after it
  t.finish(400);
  EXPECT_FALSE(t.replaying());
  EXPECT_EQ(t.shift_ms(), 600);  // what the seek skipped: from 1000 back to 400
}

TEST(Timeline, AReplayOnGivesNothingKeptAndWhatItDidNotGiveIsDropped) {
  Timeline t;
  t.keep_input(key_at(100, 0x1E));
  t.keep_child_end(3, 200);
  t.aim(kNever, Mark::page, 2, 250);
  t.replay_on();
  EXPECT_EQ(t.next_input_ms(), -1);
  EXPECT_FALSE(t.take_child_end());
  t.keep_child_end(0, 300);  // not while replaying
  t.finish(250);
  EXPECT_EQ(t.shift_ms(), 0);
  // Back to the start: the kept key and child end, but not the one ended in the replay.
  t.aim(0, Mark::none, 0, 250);
  t.replay_from_start(1000);
  EXPECT_EQ(t.next_input_ms(), 100);
  const std::optional<Timeline::ChildEnd> c = t.take_child_end();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->status, 3);
  EXPECT_FALSE(t.take_child_end());
}

TEST(Timeline, AReplayToAMarkReachesItsGoalAtTheNthOfItsKindAndMeetsTheMarksAnew) {
  Timeline t;
  EXPECT_FALSE(t.meet(Mark::page, 100));  // not replaying: kept, no goal
  EXPECT_FALSE(t.meet(Mark::page, 900));
  t.aim(kNever, Mark::page, 2, 950);
  t.replay_from_start(900);
  EXPECT_EQ(t.marks().count(Mark::page), 0);
  EXPECT_FALSE(t.meet(Mark::task, 40));
  EXPECT_FALSE(t.meet(Mark::page, 50));
  EXPECT_TRUE(t.meet(Mark::page, 400));
  EXPECT_EQ(t.goal(), Mark::none);
  EXPECT_FALSE(t.meet(Mark::page, 800));  // reached once
  EXPECT_EQ(t.marks().at(Mark::page, 2), 400);
}

TEST(Timeline, InputTheReplayGivesStaysOnTheTimeline) {
  Timeline t;
  t.aim(kNever, Mark::page, 3, 0);
  t.replay_on();
  ScriptEvent turn;
  turn.ms = 70;
  turn.turn = true;
  t.give_input(turn);
  EXPECT_EQ(t.next_input_ms(), -1);  // given already
  t.finish(70);
  t.aim(0, Mark::none, 0, 70);
  t.replay_from_start(70);
  const ScriptEvent* kept = t.take_due_input(70);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->turn);
}

// A display that counts what it is shown.
struct CountingDisplay final : Display {
  int graphics = 0, text = 0, strips = 0;
  bool open(const std::string&, std::string*) override { return true; }
  void set_title(const std::string&) override {}
  void show_graphics(std::span<const std::uint8_t>) override { ++graphics; }
  void show_text(const TextScreen&) override { ++text; }
  void wait_events(int, DisplayEvents* out) override { out->close = close; }
  void show_strip(const StripState&) override { ++strips; }
  bool close = false;
};

struct PresenterTest : ::testing::Test {
  PresenterTest() {
    RunOptions o;
    o.video = RunOptions::Video::window;
    presenter = std::make_unique<Presenter>(o);
    auto d = std::make_unique<CountingDisplay>();
    shown = d.get();
    presenter->use(std::move(d));
  }
  std::unique_ptr<Presenter> presenter;
  CountingDisplay* shown = nullptr;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 1);
  TextScreen text;
};

TEST_F(PresenterTest, ShowsOnlyAChangedPictureAndAtMostOnceAFrameUnlessForced) {
  EXPECT_TRUE(presenter->present(false, 0, true, pixels, text));
  EXPECT_TRUE(presenter->present(true, 1, true, pixels, text));  // unchanged: not shown again
  EXPECT_EQ(shown->graphics, 1);
  pixels[kScreenWidth * kScreenHeight - 1] = 2;  // the last pixel
  EXPECT_FALSE(presenter->present(false, 5, true, pixels, text));  // within the frame
  EXPECT_EQ(shown->graphics, 1);
  EXPECT_TRUE(presenter->present(false, 5 + kFrameMs, true, pixels, text));
  EXPECT_EQ(shown->graphics, 2);
  // The text screen is shown whenever asked; graphics after it are shown again.
  EXPECT_TRUE(presenter->present(true, 40, false, pixels, text));
  EXPECT_TRUE(presenter->present(true, 41, true, pixels, text));
  EXPECT_EQ(shown->text, 1);
  EXPECT_EQ(shown->graphics, 3);
}

TEST_F(PresenterTest, LaysTheStripOnlyWhenItChanges) {
  StripState s;
  s.visible = true;
  presenter->show_strip(s);
  presenter->show_strip(s);
  s.speed = 8;
  presenter->show_strip(s);
  EXPECT_EQ(shown->strips, 2);
}

TEST_F(PresenterTest, EventsHeldOverAReplayAreReadOnceAFrameAndTheCloseButtonAtOnce) {
  EXPECT_FALSE(presenter->hold_events(0));
  shown->close = true;
  EXPECT_FALSE(presenter->hold_events(kFrameMs - 1));  // not read again within the frame
  EXPECT_TRUE(presenter->hold_events(kFrameMs));
  EXPECT_TRUE(presenter->take_events(0).close);  // held for the replay's end
}

TEST(Outputs, NamesShotsAndTracesAfterTheProgramItsRunAndMachineTime) {
  RunOptions o;
  o.run = 2;
  Outputs none("hexa", o);
  EXPECT_EQ(none.shot_path("end-", false, 50898), "");
  EXPECT_EQ(none.key_shot_path(7), "./hexa-2-key-000007.png");
  o.shots = "out";
  Outputs shots("hexa", o);
  EXPECT_EQ(shots.shot_path("end-", true, 50898), "out/hexa-2-text-end-050898.png");
  EXPECT_EQ(shots.key_shot_path(1234567), "out/hexa-2-key-1234567.png");
  EXPECT_FALSE(shots.trace_open());
  EXPECT_FALSE(shots.recording(Outputs::Rec::run));
  EXPECT_FALSE(shots.records_tasks());
}

TEST(ChildLink, TheEnvironmentHasTheRunTheSpeedTheModeAndTheChannelLast) {
  EXPECT_EQ(child_env(3, kNormalSpeed, std::nullopt),
            (std::vector<std::string>{"KORVELIN_RUN=3", "KORVELIN_SPEED=1", "KORVELIN_CHANNEL="}));
  EXPECT_EQ(child_env(1, 8, true),
            (std::vector<std::string>{"KORVELIN_MODE=exercise", "KORVELIN_RUN=1", "KORVELIN_SPEED=2", "KORVELIN_CHANNEL="}));
  EXPECT_EQ(child_env(1, kNormalSpeed, false).front(), "KORVELIN_MODE=lesson");
}

}  // namespace
}  // namespace korvelin
