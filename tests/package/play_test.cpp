// The run command's second half, tools/play, against this build: without a display it
// says so in one line, runs one cycle headless and records it; with one it starts the
// launcher as asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/gif.h"
#include "tests/support/run.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

const std::string kPlay = std::string(KORVELIN_SOURCE_DIR) + "/tools/play";

// tools/play BIN ARGS... run in the folder cwd, with the display variables as display_env
// gives them (none: both unset).
RunResult play(const std::string& cwd, const std::string& bin_dir, const std::vector<std::string>& args,
               const std::vector<std::string>& display_env = {}) {
  std::vector<std::string> sh = {"-c", "cd \"$1\" && shift && exec env -u DISPLAY -u WAYLAND_DISPLAY \"$@\"",
                                 "sh", cwd};
  sh.insert(sh.end(), display_env.begin(), display_env.end());
  sh.insert(sh.end(), {"bash", kPlay, bin_dir});
  sh.insert(sh.end(), args.begin(), args.end());
  return run("/bin/sh", sh);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(Play, WithoutADisplayOneCycleIsRecordedHeadless) {
  struct Case {
    const char* name;
    std::string out_arg;  // empty: the default folder
    std::string folder;   // where the GIFs must be, under the working folder
  };
  const Case cases[] = {
      {"a folder that exists", "out", "out"},
      {"a folder that does not exist yet", "new/deeper", "new/deeper"},
      {"the default folder", "", "korvelin-demo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cwd = temp_dir();
    if (c.out_arg == "out") fs::create_directory(cwd + "/out");
    std::vector<std::string> args;
    if (!c.out_arg.empty()) args.push_back(c.out_arg);
    RunResult r = play(cwd, KORVELIN_BIN_DIR, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string folder = fs::canonical(cwd + "/" + c.folder).string();
    const std::vector<std::string> said = lines(r.out);
    ASSERT_EQ(said.size(), 2u) << r.out;
    EXPECT_NE(said[0].find("no display"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(folder), std::string::npos) << "the path of the recordings: " << said[1];
    for (const char* name : {"demo-1.gif", "hexa-1.gif", "pyra-1.gif"}) {
      Gif gif;
      EXPECT_TRUE(read_gif(folder + "/" + name, &gif)) << name;
      EXPECT_EQ(gif.width, 640) << name;
      EXPECT_GT(gif.frames.size(), 1u) << name;
    }
  }
}

TEST(Play, WithADisplayTheLauncherStartsWithTheGivenOptionsAndRecordsNothing) {
  for (const char* display : {"DISPLAY=:7", "WAYLAND_DISPLAY=wayland-7"}) {
    SCOPED_TRACE(display);
    const std::string cwd = temp_dir();
    // The options after -- keep the launcher off the display this test has no use for.
    RunResult r = play(cwd, KORVELIN_BIN_DIR, {"out", "--", "--headless", "--fast", "--cycles", "1"}, {display});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("play:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."), std::string::npos) << "the launcher's own output: " << r.out;
    EXPECT_FALSE(fs::exists(cwd + "/out"));
  }
}

TEST(Play, WithoutABuildItFailsClearly) {
  const std::string cwd = temp_dir();
  RunResult r = play(cwd, cwd + "/no-bin", {});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no demo program in " + cwd + "/no-bin"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(cwd)) << "no recording folder made";
}

}  // namespace
}  // namespace korvelin::test
