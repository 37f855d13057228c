// What the controls write and show: a PNG at each page and a GIF per task, the launcher's
// title left by a seek instead of a key, and a window whose strip never gets into the
// screenshots or the recordings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/gif.h"
#include "tests/support/program_run.h"
#include "tests/support/run.h"
#include "tests/support/trace.h"
#include "tests/support/xserver.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

std::vector<long> page_marks(const ProgramRun& r) {
  std::vector<long> marks;
  const std::string prefix = r.program + "-1-page-";
  for (const auto& f : fs::directory_iterator(r.dir)) {
    const std::string name = f.path().filename().string();
    if (name.rfind(prefix, 0) == 0) marks.push_back(std::stol(name.substr(prefix.size())));
  }
  std::sort(marks.begin(), marks.end());
  return marks;
}

TEST(Slides, APngAtEachPageAndAGifPerTaskShowTheSamePictures) {
  const std::string record = temp_dir();
  const ProgramRun r =
      run_traced("hexa", "", {"--headless", "--fast", "--shots-at", "pages", "--record", record, "--record-tasks"});
  ASSERT_EQ(r.status, 0) << r.err;
  Gif tasks[3];
  for (int t = 0; t < 3; ++t) {
    ASSERT_TRUE(read_gif(record + "/hexa-1-task" + std::to_string(t + 1) + ".gif", &tasks[t])) << t + 1;
  }
  EXPECT_FALSE(fs::exists(record + "/hexa-1.gif")) << "split by task, there is no whole recording";
  // Each task's recording starts where the one before ended (the first task at machine time 0).
  long origins[3] = {0, tasks[0].duration_ms(), tasks[0].duration_ms() + tasks[1].duration_ms()};
  const std::vector<long> marks = page_marks(r);
  ASSERT_GE(marks.size(), 30u);
  for (long m : marks) {
    SCOPED_TRACE(m);
    int t = 2;
    while (t > 0 && m < origins[t]) --t;
    const std::vector<std::uint8_t>* frame = tasks[t].at(m - origins[t] + 50);  // inside the page's pause
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(diff(Picture{*frame}, shot(r, shot_name("hexa-1-page-", m)), 0, 0, 639, 479).inside, 0);
  }
}

TEST(Slides, ARecordingRunsOnAcrossSeeksAndShowsWhereTheyLead) {
  const std::string record = temp_dir();
  const ProgramRun plain = run_traced("hexa", "5500:shot", {"--headless", "--fast"});
  const ProgramRun r = run_traced("hexa", "25001:seek:5000 30000:seek:45000",
                                  {"--headless", "--fast", "--record", record});
  ASSERT_EQ(r.status, 0) << r.err;
  Gif gif;
  ASSERT_TRUE(read_gif(record + "/hexa-1.gif", &gif));
  const long end = shot_ms(r.dir, "hexa-1-end-");
  // 25001 ms up to the seek back, 25000 from 5000 to the seek forward, then 45000 to the end.
  EXPECT_NEAR(static_cast<double>(gif.duration_ms()), static_cast<double>(25001 + 25000 + (end - 45000)), 30.0);
  const std::vector<std::uint8_t>* after_back = gif.at(25001 + 500);
  ASSERT_NE(after_back, nullptr);
  EXPECT_EQ(diff(Picture{*after_back}, shot_at(plain, 5500), 0, 0, 639, 479).inside, 0);
}

TEST(LauncherControls, NextLeavesTheTitleForTheIntroductionWithoutAKey) {
  const std::vector<std::string> args = {"--headless", "--fast", "--cycles", "1", "--shots-at", "pages"};
  const ProgramRun plain = run_traced("demo", "", args);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<long> marks = page_marks(plain);
  ASSERT_GE(marks.size(), 2u);
  const long intro = marks[1];  // the title's wait, then the introduction's
  ASSERT_GT(intro, 15000) << "the title waits 15 s";
  const ProgramRun r = run_traced("demo", "1000:host:next 1001:shot", args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(shot_at(r, intro), shot(plain, shot_name("demo-1-page-", intro)));
  // The launcher saw no key: from the introduction on, it does what an untouched run does.
  std::vector<Call> after_plain, after_seek;
  for (const TraceLine& l : read_trace(plain.dir + "/trace"))
    if (l.program == "demo#1" && l.ms > intro) after_plain.push_back({l.ms, l.call});
  for (const TraceLine& l : read_trace(r.dir + "/trace"))
    if (l.program == "demo#1" && l.ms > intro) after_seek.push_back({l.ms, l.call});
  EXPECT_EQ(after_seek, after_plain);
}

TEST(WindowRun, TheStripNeverGetsIntoScreenshotsOrRecordings) {
  XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  const std::vector<std::string> env = {"DISPLAY=" + server.display(), "SDL_VIDEODRIVER=x11",
                                        "SDL_RENDER_DRIVER=software"};
  // Inside a page's pause (4000-4900 of the cube's first task) the picture stands still.
  const std::string keys = "3950:host:record 3960:host:help 4000:shot 4100:hold:300 4500:host:record "
                           "6000:ctrl+c 6010:y";
  const ProgramRun window = run_traced("hexa", keys, {"--fast", "--scale", "1"}, env);
  ASSERT_EQ(window.status, 1) << window.err;
  const ProgramRun headless = run_traced("hexa", "4000:shot 6000:ctrl+c 6010:y");
  EXPECT_EQ(shot_at(window, 4000), shot_at(headless, 4000));
  Gif gif;
  const std::string name = shot_named(window, "hexa-1-key-003950");
  ASSERT_TRUE(read_gif(window.dir + "/" + name, &gif)) << name;
  const std::vector<std::uint8_t>* last = gif.at(gif.duration_ms() - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(diff(Picture{*last}, shot_at(headless, 4000), 0, 0, 639, 479).inside, 0);
  EXPECT_NEAR(static_cast<double>(gif.duration_ms()), 550.0, 10.0);
}

}  // namespace
}  // namespace korvelin::test
