// The launcher in a lesson: the title and the introduction as ever, then the chooser waits
// for the pupil: <-- and --> move the highlight exactly as the animation draws it, the up
// and down arrows choose a lesson or an exercise in the mode boxes, ENTER starts the
// highlighted figure's program in that mode and at the launcher's pace, ESC and Ctrl+C ask,
// N puts the screen back, and after the figure program the chooser comes back, not the
// title. korvelin --exercise starts with the exercise chosen. The launcher takes no points.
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

// The mode boxes at the top right and their keys' line under them.
constexpr int kModesLeft = 396, kModesTop = 18, kModesRight = 630, kModesBottom = 96;
constexpr int kLessonBox = 30, kExerciseBox = 62;  // a row inside each box

// Whether two chooser pictures are the same but for the mode boxes.
bool same_but_modes(const Picture& a, const Picture& b) {
  return korvelin::test::diff(a, b, kModesLeft, kModesTop, kModesRight, kModesBottom).outside == 0;
}

// Which mode box is lit: "lesson", "exercise", or "" when neither or both.
std::string lit(const Picture& p) {
  const bool lesson = p.count(korvelin::YELLOW, 470, kLessonBox, 580, kLessonBox) > 0;
  const bool exercise = p.count(korvelin::YELLOW, 470, kExerciseBox, 580, kExerciseBox) > 0;
  return lesson == exercise ? "" : lesson ? "lesson" : "exercise";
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
  const Picture first = shot(l, shot_name("demo-1-", 1000));
  EXPECT_TRUE(same_but_modes(first, cube)) << "the cube lit first";
  EXPECT_EQ(lit(first), "lesson");
  EXPECT_TRUE(same_but_modes(shot(l, shot_name("demo-1-", 1500)), tetrahedron)) << "--> lights the tetrahedron";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 1700)) == shot(l, shot_name("demo-1-", 1500))) << "--> again changes nothing";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 2500)) == shot(l, shot_name("demo-1-", 1500)))
      << "back from pyra: the chooser, as it was left";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 3500)) == first) << "<-- lights the cube";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 5500)) == first) << "other keys mean nothing (up: a lesson already)";
  EXPECT_FALSE(shot(l, shot_name("demo-1-", 6500)) == first) << "ESC shows the box";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 7500)) == first) << "N puts the chooser back";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 9000)) == first) << "Ctrl+C and N";
}

TEST(LauncherLesson, UpAndDownChooseALessonOrAnExerciseForTheChildren) {
  if (!real_children_built()) GTEST_SKIP() << "hexa is not built";
  // Down: the exercise lit, and hexa#1 runs one (its line of keys); up: hexa#2 a lesson.
  const std::string keys =
      "100:space 200:space 1000:down 1100:shot 1200:down 1300:shot 1400:enter hexa#1@3000:f10 "
      "5000:shot 5100:up 5200:shot 5300:enter hexa#2@3000:f10 9000:esc 9100:y";
  const Launch l = lesson(install(Child::real, Child::standin), keys);
  EXPECT_EQ(l.result.status, 1) << l.result.err;
  EXPECT_EQ(course(l.demo_calls()), "TICHCHCB");
  const Picture exercise = shot(l, shot_name("demo-1-", 1100));
  EXPECT_EQ(lit(exercise), "exercise");
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 1300)) == exercise) << "down again changes nothing";
  EXPECT_TRUE(shot(l, shot_name("demo-1-", 5000)) == exercise) << "back from hexa: the mode as it was left";
  EXPECT_EQ(lit(shot(l, shot_name("demo-1-", 5200))), "lesson");
  // hexa#1 chooses its points under the exercise's line of keys, hexa#2 under none.
  int set = 0, exercise_lines = 0, lesson_lines = 0;
  for (const Call& c : l.trace) {
    set += c.program == "demo#1" && c.call == "set_exercise_mode";
    const bool key_line = c.call == "outtextxy" && c.args.rfind("4 1 ", 0) == 0;
    exercise_lines += c.program == "hexa#1" && key_line;
    lesson_lines += c.program == "hexa#2" && key_line;
  }
  EXPECT_EQ(set, 2) << "one switch each way";
  EXPECT_GT(exercise_lines, 0);
  EXPECT_EQ(lesson_lines, 0);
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
  // A launcher started in exercise mode passes its pace on too: up chooses the lesson.
  const struct {
    std::vector<std::string> args;
    std::string choose;
    bool timed;
  } paces[] = {{{"--lesson"}, "", false},
               {{"--lesson", "--pace", "auto"}, "", true},
               {{"--exercise"}, "250:up ", false},
               {{"--exercise", "--pace", "auto"}, "250:up ", true}};
  for (const auto& pace : paces) {
    SCOPED_TRACE(pace.args.front() + (pace.timed ? ", timed" : ", paced by the pupil"));
    const Launch l = launch(install(Child::real, Child::standin),
                            "100:space 200:space " + pace.choose + "300:enter " + hexa_keys + "1000:esc 1100:y",
                            pace.args);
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

TEST(LauncherLesson, TheLauncherTakesNoPointsInEitherMode) {
  // The points are one figure's: the launcher and the installed command refuse them before
  // anything starts.
  const std::string points = "3:304,160;1:284,247;5:364,270";
  for (const char* program : {"demo", "korvelin"}) {
    for (const char* mode : {"--lesson", "--exercise"}) {
      SCOPED_TRACE(std::string(program) + " " + mode);
      const korvelin::test::RunResult r =
          korvelin::test::run(korvelin::test::bin(program), {"--headless", "--fast", mode, "--points", points});
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, "demo: --points " + points + ": only hexa and pyra take points\n") << r.err;
    }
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
