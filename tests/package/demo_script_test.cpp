// The run command's first half, tools/demo, in a copy of the tools with a stand-in cmake
// and set-up: it says each step, shows the build's progress a line a step, builds only the
// programs, and a failed configuration shows its own output and stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

// A stand-in cmake: notes its arguments, configures quietly or fails as FAIL_CONFIGURE says,
// and builds in two steps as Ninja reports them.
constexpr const char* kCmake = R"(#!/bin/sh
echo "$*" >>"$CMAKE_CALLS"
if [ "$1" = --preset ]; then
  echo "-- The CXX compiler identification is GNU"
  [ -z "$FAIL_CONFIGURE" ] || { echo "CMake Error: no compiler"; exit 1; }
  exit 0
fi
echo "[1/2] Building CXX object platform/a.cpp.o"
echo "[2/2] Linking CXX executable bin/demo"
)";

// root/tools with demo and play as they are, a set-up with nothing to install, this build's
// programs as root/build/bin, and the stand-in cmake first on the path.
std::string install_tools() {
  const std::string root = temp_dir();
  fs::create_directories(root + "/tools");
  fs::create_directories(root + "/build");
  fs::create_directories(root + "/path");
  for (const char* tool : {"demo", "play"})
    fs::copy_file(std::string(KORVELIN_SOURCE_DIR) + "/tools/" + tool, root + "/tools/" + tool);
  std::ofstream(root + "/tools/setup") << "#!/bin/sh\nexit 0\n";
  std::ofstream(root + "/path/cmake") << kCmake;
  fs::permissions(root + "/path/cmake", fs::perms::owner_all);
  fs::create_directory_symlink(KORVELIN_BIN_DIR, root + "/build/bin");
  return root;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

RunResult demo(const std::string& root, std::vector<std::string> env) {
  env.insert(env.end(), {"PATH=" + root + "/path:/usr/bin:/bin", "CMAKE_CALLS=" + root + "/calls", "DISPLAY=",
                         "WAYLAND_DISPLAY="});
  return run("/bin/sh", {"-c", "cd \"$1\" && exec bash tools/demo --cycles 1", "sh", root}, env);
}

TEST(DemoScript, SaysEachStepAndShowsTheBuildALineAStep) {
  const std::string root = install_tools();
  const RunResult r = demo(root, {});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> said = lines(r.out);
  ASSERT_GE(said.size(), 7u) << r.out;
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + 6),
            (std::vector<std::string>{"demo: checking the Debian packages the build needs (tools/setup)",
                                      "demo: configuring the build in " + root + "/build", "demo: building the programs",
                                      "[1/2] Building CXX object platform/a.cpp.o",
                                      "[2/2] Linking CXX executable bin/demo", "demo: starting the demonstration"}));
  EXPECT_EQ(said[6].rfind("play: no display", 0), 0u) << "then the demonstration: " << r.out;
  EXPECT_EQ(r.out.find("-- The CXX compiler"), std::string::npos) << "a configuration that works is quiet";
  std::ifstream in(root + "/calls");
  const std::string calls((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(calls, "--preset default\n--build --preset default --target demo hexa pyra\n");
}

TEST(DemoScript, AConfigurationThatFailsShowsItsOutputAndStops) {
  const std::string root = install_tools();
  const RunResult r = demo(root, {"FAIL_CONFIGURE=1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("CMake Error: no compiler"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("demo: building"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(root + "/korvelin-demo")) << "nothing started";
}

}  // namespace
}  // namespace korvelin::test
