// Recording a whole program run: the GIF shows exactly what the framebuffer showed, at the
// screenshots and at the end, lasts the run's machine time, is whole however the run ends,
// and a record folder that cannot be written stops the program before it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/gif.h"
#include "tests/support/run.h"

namespace korvelin::test {
namespace {

// One GIF delay unit: the recording keeps machine time to the nearest centisecond.
constexpr long kGifTickMs = 10;

// The recording ends on the end screenshot's picture, after as much machine time.
void expect_gif_ends_like_the_run(const std::string& dir, const Gif& gif) {
  const long end = shot_ms(dir, "hexa-1-end-");
  ASSERT_GE(end, 0) << "no end screenshot";
  ASSERT_FALSE(gif.frames.empty());
  EXPECT_EQ(gif.frames.back().picture, read_shot(dir + "/" + shot_name("hexa-1-end-", end)).px)
      << "the last frame is the last picture";
  EXPECT_NEAR(static_cast<double>(gif.duration_ms()), static_cast<double>(end), static_cast<double>(kGifTickMs));
}

TEST(Recording, TheLessonsGifIsTheFramebufferAtEachShotAndAtTheEnd) {
  // Machine times inside long delays of the lesson (from a trace): in the first cursor
  // approach, at the first task's trace, near its end, and in the third task.
  const long times[] = {1100, 5500, 15800, 45500};
  std::string script;
  for (long t : times) script += std::to_string(t) + ":shot ";
  const std::string dir = temp_dir();
  RunResult r = run(bin("hexa"), {"--headless", "--fast", "--record", dir, "--shots", dir, "--keys", script});
  ASSERT_EQ(r.status, 0) << r.err;
  Gif gif;
  ASSERT_TRUE(read_gif(dir + "/hexa-1.gif", &gif));
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 480);
  expect_gif_ends_like_the_run(dir, gif);
  std::vector<std::vector<std::uint8_t>> shots;
  for (long t : times) {
    shots.push_back(read_shot(dir + "/" + shot_name("hexa-1-", t)).px);
    ASSERT_FALSE(shots.back().empty()) << "no screenshot at " << t;
    const std::vector<std::uint8_t>* shown = gif.at(t);
    ASSERT_NE(shown, nullptr) << "the recording shows nothing at " << t;
    EXPECT_EQ(*shown, shots.back()) << "the recording at " << t << " ms";
  }
  EXPECT_NE(shots.front(), shots.back()) << "the lesson moved on between the first and last shots";
}

TEST(Recording, ARunEndedByYOrBySigtermLeavesAWholeGif) {
  struct Case {
    const char* name;
    bool sigterm;
    int status;
  };
  const Case cases[] = {
      {"exit confirmed by Y", false, 1},
      {"SIGTERM", true, 128 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = temp_dir();
    const std::vector<std::string> outputs = {"--headless", "--record", dir, "--shots", dir};
    RunResult r;
    if (c.sigterm) {
      // Real time, so that the lesson is still running when the signal comes.
      std::vector<std::string> args = {"--preserve-status", "-s", "TERM", "0.5", bin("hexa")};
      args.insert(args.end(), outputs.begin(), outputs.end());
      r = run("/usr/bin/timeout", args);
    } else {
      std::vector<std::string> args = outputs;
      args.insert(args.end(), {"--fast", "--keys", "5000:ctrl+c 5500:y"});
      r = run(bin("hexa"), args);
    }
    EXPECT_EQ(r.status, c.status) << r.err;
    Gif gif;
    ASSERT_TRUE(read_gif(dir + "/hexa-1.gif", &gif));
    expect_gif_ends_like_the_run(dir, gif);
    if (!c.sigterm) {
      EXPECT_EQ(shot_ms(dir, "hexa-1-end-"), 5500);
    }
  }
}

TEST(Recording, AFolderThatCannotBeWrittenStopsTheProgramBeforeItStarts) {
  const std::string base = temp_dir();
  const std::string file = base + "/plain-file";
  std::ofstream(file) << "x";
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string named;
  };
  const Case cases[] = {
      {"hexa", {"--record", file + "/gifs"}, {},
       "--record " + file + "/gifs: cannot make the folder " + file + "/gifs: Not a directory"},
      {"pyra", {"--record", file}, {}, "--record " + file + ": not a folder"},
      {"demo", {"--record", "/proc"}, {}, "--record /proc: cannot write there"},
      {"demo", {}, {"KORVELIN_RECORD=/proc/korvelin"}, "KORVELIN_RECORD=/proc/korvelin: cannot make the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const std::string shots = temp_dir();
    std::vector<std::string> args = {"--headless", "--fast", "--shots", shots, "--trace", shots + "/trace"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = run(bin(c.program), args, c.env);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string(c.program) + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(shots)) << "nothing started: no screenshot, no trace";
  }
}

}  // namespace
}  // namespace korvelin::test
