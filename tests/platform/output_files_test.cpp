// Output files: machine times that sort as text, and finished files that take the next
// numbered name instead of replacing an earlier one.
#include "platform/host/output_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

// Gives the bare file names, sorted because directory_iterator promises no order. Dot files are
// listed too, so a leftover ".temp" would show up in a comparison.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string content(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OutputFiles, MachineTimesHaveSixDigitsAtLeast) {
  const struct {
    long ms;
    const char* name;
  } cases[] = {{0, "000000"}, {50, "000050"}, {50898, "050898"}, {999999, "999999"}, {1234567, "1234567"}};
  for (const auto& c : cases) EXPECT_EQ(name_ms(c.ms), c.name) << c.ms;
  // Within six digits, the names sort as the times do.
  std::vector<std::string> names;
  // The times go in out of order, so the sort has work to do. The padding makes all five names
  // equally long. With a seventh digit this ends: "1234567" sorts before "999999" as text.
  for (long ms : {999999L, 9L, 100000L, 50898L, 5500L}) names.push_back("hexa-1-" + name_ms(ms) + ".png");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"hexa-1-000009.png", "hexa-1-005500.png", "hexa-1-050898.png",
                                             "hexa-1-100000.png", "hexa-1-999999.png"}));
}

TEST(OutputFiles, ATakenNameGivesTheNextNumberedOne) {
  const struct {
    const char* wanted;
    std::vector<std::string> placed;  // three files placed under the same wanted name
  } cases[] = {
      {"hexa-1-end-012345.png", {"hexa-1-end-012345.png", "hexa-1-end-012345-2.png", "hexa-1-end-012345-3.png"}},
      {"pyra-2.gif", {"pyra-2.gif", "pyra-2-2.gif", "pyra-2-3.gif"}},
      {"no-extension", {"no-extension", "no-extension-2", "no-extension-3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wanted);
    // The whole directory is compared below, so each case needs one that starts empty.
    const std::string dir = test::temp_dir();
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
      // Every round uses the same temporary name, which works because placing a file takes the
      // temporary one away.
      const std::string temp = dir + "/.temp";
      // The unnamed stream is destroyed at the end of this statement, so the text is written out
      // and the file closed before it is placed.
      std::ofstream(temp) << "file " << i;
      std::string error;
      ASSERT_TRUE(place_new_file(temp, dir + "/" + c.wanted, &error)) << error;
      EXPECT_TRUE(fs::exists(dir + "/" + c.placed[i])) << c.placed[i];
    }
    // The placed names stand in order of placing, which is not text order: '-' sorts before '.',
    // so "pyra-2-2.gif" comes ahead of "pyra-2.gif".
    std::vector<std::string> expected = c.placed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(dir), expected) << "no temporary file left";
    for (std::size_t i = 0; i < c.placed.size(); ++i)
      EXPECT_EQ(content(dir + "/" + c.placed[i]), "file " + std::to_string(i)) << "an earlier file kept as it was";
  }
}

TEST(OutputFiles, AFileThatCannotBePlacedIsReportedAndRemoved) {
  const std::string dir = test::temp_dir();
  const std::string temp = dir + "/.temp";
  std::ofstream(temp) << "x";
  std::string error;
  // The directory "gone" is never made, so the wanted path cannot be created there.
  EXPECT_FALSE(place_new_file(temp, dir + "/gone/shot.png", &error));
  // The message must name the wanted path, not the temporary one, and end with the system's own
  // reason.
  EXPECT_EQ(error, "cannot write " + dir + "/gone/shot.png: No such file or directory");
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace korvelin
