// The platform's layers: nothing below the API (the PC, the graphics adapter, DOS, the host)
// nor any of the machine's parts includes the machine or reaches the running one; they take
// what they need as arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace korvelin {
namespace {

namespace fs = std::filesystem;

const fs::path kPlatform = fs::path(KORVELIN_SOURCE_DIR) / "platform";

// The files of the layers below the machine, and the machine's parts beside it.
std::vector<fs::path> below_the_machine() {
  std::vector<fs::path> files;
  for (const char* dir : {"pc", "graphics", "dos", "host"}) {
    for (const auto& e : fs::directory_iterator(kPlatform / dir)) files.push_back(e.path());
  }
  for (const auto& e : fs::directory_iterator(kPlatform)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && !name.starts_with("machine") && !name.starts_with("run_program"))
      files.push_back(e.path());
  }
  return files;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Layers, NothingBelowTheMachineIncludesItOrReachesTheRunningOne) {
  const std::vector<fs::path> files = below_the_machine();
  ASSERT_GT(files.size(), 40u);  // the folders were found
  const std::regex up(R"re(#include\s+"platform/(machine|run_program)\.h"|\b(running_)?machine\(\))re");
  for (const fs::path& f : files) {
    const std::string text = slurp(f);
    std::smatch m;
    EXPECT_FALSE(std::regex_search(text, m, up)) << f.lexically_relative(kPlatform) << ": " << m.str();
  }
}

}  // namespace
}  // namespace korvelin
