// The platform's layers: nothing below the API (the PC, the graphics adapter, DOS, the host)
// nor any of the machine's parts includes the machine or reaches the running one; they take
// what they need as arguments.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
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

// What in the text reaches up to the machine: its header, or a call of the running one.
std::string reach_up(const std::string& text) {
  for (const char* include : {"#include \"platform/machine.h\"", "#include \"platform/run_program.h\""}) {
    if (text.find(include) != std::string::npos) return include;
  }
  for (std::size_t at = text.find("machine()"); at != std::string::npos; at = text.find("machine()", at + 1)) {
    // machine() and running_machine(), not a name that only ends so (a test's own).
    if (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) return "machine()";
  }
  return {};
}

TEST(Layers, NothingBelowTheMachineIncludesItOrReachesTheRunningOne) {
  const std::vector<fs::path> files = below_the_machine();
  ASSERT_GT(files.size(), 40u);  // the folders were found
  for (const fs::path& f : files) EXPECT_EQ(reach_up(slurp(f)), "") << f.lexically_relative(kPlatform);
}

}  // namespace
}  // namespace korvelin
