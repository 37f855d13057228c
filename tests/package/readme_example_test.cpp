// The README's screenshot example, taken from the README itself and run as a new user would
// in a fresh folder: it makes its folder, writes the slides it names, and a second run keeps
// the first run's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

// The README's indented command line that starts with "build/bin/hexa".
std::string readme_command() {
  std::ifstream in(std::string(KORVELIN_SOURCE_DIR) + "/README.md");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("    build/bin/hexa ", 0) == 0) return line.substr(4);
  return "";
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Readme, TheScreenshotExampleWorksInAFreshFolder) {
  const std::string command = readme_command();
  ASSERT_FALSE(command.empty()) << "no build/bin/hexa example in the README";
  // Run from a fresh folder whose build/bin is this build's.
  const std::string cwd = temp_dir();
  fs::create_directories(cwd + "/build");
  fs::create_directory_symlink(KORVELIN_BIN_DIR, cwd + "/build/bin");
  for (int i = 0; i < 2; ++i) {
    RunResult r = run("/bin/sh", {"-c", "cd \"$1\" && " + command, "sh", cwd});
    ASSERT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(names_in(cwd + "/lesson"),
            (std::vector<std::string>{"hexa-1-018600-2.png", "hexa-1-018600.png", "hexa-1-035400-2.png",
                                      "hexa-1-035400.png", "hexa-1-close-050898-2.png", "hexa-1-close-050898.png",
                                      "hexa-1-end-050898-2.png", "hexa-1-end-050898.png"}));
  // Three different sections: the slides are not one picture three times.
  const Picture first = read_shot(cwd + "/lesson/hexa-1-018600.png");
  const Picture second = read_shot(cwd + "/lesson/hexa-1-035400.png");
  const Picture third = read_shot(cwd + "/lesson/hexa-1-end-050898.png");
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(first, read_shot(cwd + "/lesson/hexa-1-018600-2.png")) << "the second run made the same slides";
}

}  // namespace
}  // namespace korvelin::test
