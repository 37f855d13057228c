// A lesson's run in a test over both figures: the figure program run headless with its
// lesson paced by itself, its closing shot, and the keys that choose tips from the start.
//
// Depends on: figures.h (the parameter), tests/support/lesson.h and program_run.h, GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lesson/figures.h"
#include "tests/support/lesson.h"
#include "tests/support/program_run.h"

namespace korvelin::test {

class LessonRun : public ::testing::TestWithParam<Figure> {
 protected:
  const Figure& fig() const { return GetParam(); }
  ProgramRun run(const std::string& keys) const {
    return run_traced(fig().program, keys, {"--headless", "--fast", "--lesson", "--pace", "auto"});
  }
  std::string close_shot(const ProgramRun& r) const { return shot_named(r, std::string(fig().program) + "-1-close-"); }
  // Keys for the tips from kLessonStartMs on; *ms is left after them.
  std::string walk(const std::vector<chosen_tip>& tips, long* ms) const {
    int x = fig().start_x, y = fig().start_y;
    return walk_to(tips, &x, &y, ms);
  }
  std::string lesson(const std::vector<chosen_tip>& tips) const {
    return lesson_keys(fig().start_x, fig().start_y, tips);
  }
};

}  // namespace korvelin::test
