// The launcher in a lesson: the title and the introduction as ever, then the chooser waits
// for the pupil: <-- and --> move the highlight exactly as the animation draws it, ENTER
// starts the highlighted figure's program at the launcher's pace, ESC and Ctrl+C ask, N puts
// the screen back, and after the figure program the chooser comes back, not the title.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/demo/launcher.h"
#include "tests/support/lesson.h"

namespace demo_test {
namespace {

Launch lesson(const std::string& dir, const std::string& keys) { return launch(dir, keys, {"--lesson"}); }

// The demonstration's chooser at its first two passes: the cube, then the tetrahedron lit.
Picture demonstration_pass(int pass) {
  const std::string at = std::to_string(quiet_passes()[static_cast<std::size_t>(pass)] + 1);
  const Launch l = launch(install(Child::standin, Child::standin), at + ":shot", {"--cycles", "1"});
  return shot(l, shot_name("demo-1-", std::stol(at)));
}

TEST(LauncherLesson, TheChooserAnswersArrowsEnterAndEscAndComesBackAfterEachProgram) {
  // The keys that end the title and the introduction; the chooser is up at 200.
  const std::string keys =
      "100:space 200:space 1000:shot 1100:right 1500:shot 1600:right 1700:shot 2000:enter 2500:shot "
      "3000:left 3500:shot 4000:enter 5000:up 5100:x 5200:f8 5300:space 5400:1 5500:shot 6000:esc 6500:shot "
      "7000:n 7500:shot 8000:ctrl+c 8500:n 9000:shot 10000:esc 10500:y";
  const Launch l = lesson(install(Child::standin, Child::standin), keys);
  EXPECT_EQ(l.result.status, 1) << l.result.err;
  EXPECT_EQ(course(l.demo_calls()), "TICYCHCBBB");
  const Picture cube = demonstration_pass(0), tetrahedron = demonstration_pass(1);
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 1000)) == cube) << "the cube lit first";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 1500)) == tetrahedron) << "--> lights the tetrahedron";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 1700)) == tetrahedron) << "--> again changes nothing";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 2500)) == tetrahedron) << "back from pyra: the chooser, as it was left";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 3500)) == cube) << "<-- lights the cube";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 5500)) == cube) << "other keys mean nothing";
  EXPECT_FALSE(shot(l, shot_name("demo-1-", 6500)) == cube) << "ESC shows the box";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 7500)) == cube) << "N puts the chooser back";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 9000)) == cube) << "Ctrl+C and N";
}

TEST(LauncherLesson, TheRealCubeProgramsF10BringsTheChooserBackAndThePaceIsTheLaunchers) {
  if (!real_children_built()) GTEST_SKIP() << "hexa is not built";
  // ENTER starts hexa in lesson mode (the mode and the pace are inherited); its keys belong
  // to hexa#1: the points, no page turned, F10.
  int x = 240, y = 200;
  long ms = korvelin::test::kLessonStartMs;
  std::istringstream walk(korvelin::test::walk_to({{300, 150, '3'}, {280, 237, '1'}, {360, 260, '5'}}, &x, &y, &ms));
  std::string hexa_keys;
  for (std::string e; walk >> e;) hexa_keys += "hexa#1@" + e + " ";
  hexa_keys += "hexa#1@" + std::to_string(korvelin::test::kLessonEndMs) + ":f10 ";
  const struct {
    std::vector<std::string> args;
    bool timed;
  } paces[] = {{{"--lesson"}, false}, {{"--lesson", "--pace", "auto"}, true}};
  for (const auto& pace : paces) {
    SCOPED_TRACE(pace.timed ? "timed" : "paced by the pupil");
    const Launch l = launch(install(Child::real, Child::standin),
                            "100:space 200:space 300:enter " + hexa_keys + "1000:esc 1100:y", pace.args);
    EXPECT_EQ(l.result.status, 1) << l.result.err;
    EXPECT_EQ(course(l.demo_calls()), "TICHCB");
    bool hexa_ended_by_f10 = false, waited = false, closing_box = false;
    for (const Call& c : l.trace) {
      if (c.program != "hexa#1") continue;
      hexa_ended_by_f10 |= c.call == "closegraph" && c.ms == korvelin::test::kLessonEndMs;
      waited |= c.call == "outtextxy" && c.args == "20 94 → дальше   ← назад";
      closing_box |= c.call == "rectangle" && c.args == "100 13 530 70";
    }
    EXPECT_TRUE(hexa_ended_by_f10);
    // Timed, the pages go by themselves to the closing box; else the first waits for a key.
    EXPECT_EQ(closing_box, pace.timed);
    EXPECT_EQ(waited, !pace.timed);
  }
}

TEST(LauncherLesson, F10WhileTheCubesPointsAreChosenBringsTheChooserBack) {
  if (!real_children_built()) GTEST_SKIP() << "hexa is not built";
  // One point, then F10 in the point choice: hexa ends with status 0, the chooser is back.
  int x = 240, y = 200;
  long ms = korvelin::test::kLessonStartMs;
  std::istringstream walk(korvelin::test::walk_to({{300, 150, '3'}}, &x, &y, &ms));
  std::string hexa_keys;
  for (std::string e; walk >> e;) hexa_keys += "hexa#1@" + e + " ";
  const long f10 = ms + 500;
  hexa_keys += "hexa#1@" + std::to_string(f10) + ":f10 ";
  const Launch l = lesson(install(Child::real, Child::standin), "100:space 200:space 300:enter " + hexa_keys +
                                                                     "1000:esc 1100:y");
  EXPECT_EQ(l.result.status, 1) << l.result.err;
  EXPECT_EQ(course(l.demo_calls()), "TICHCB");
  bool ended_by_f10 = false, constructed = false;
  for (const Call& c : l.trace) {
    ended_by_f10 |= c.program == "hexa#1" && c.call == "closegraph" && c.ms == f10;
    constructed |= c.program == "hexa#1" && c.call == "setfillstyle 7 9";
  }
  EXPECT_TRUE(ended_by_f10);
  EXPECT_FALSE(constructed);
}

}  // namespace
}  // namespace demo_test
