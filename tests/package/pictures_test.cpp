// The README's pictures are what tools/pictures makes from this build's programs, so they
// never fall behind the programs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace korvelin::test {
namespace {

TEST(Pictures, TheReadmesPicturesAreWhatTheProgramsShow) {
  const std::string out = temp_dir();
  RunResult r = run("/bin/bash", {std::string(KORVELIN_SOURCE_DIR) + "/tools/pictures", KORVELIN_BIN_DIR, out});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"chooser", "cube", "tetrahedron"}) {
    SCOPED_TRACE(name);
    const auto made = read_shot(out + "/" + name + ".png").px;
    const auto kept = read_shot(std::string(KORVELIN_SOURCE_DIR) + "/docs/pictures/" + name + ".png").px;
    ASSERT_EQ(made.size(), 640u * 480u);
    EXPECT_TRUE(made == kept) << "docs/pictures/" << name
                              << ".png is out of date: bash tools/pictures build/bin docs/pictures";
  }
}

}  // namespace
}  // namespace korvelin::test
