// Options and key scripts with control characters in them: each program refuses them with
// status 2 and one line on standard error that names the word, its control characters
// shown as \xHH, before anything starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/run.h"

namespace harden {
namespace {

TEST(BadWords, AControlCharacterInAWordStillGivesOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string shown;  // what the line shows of the word
  };
  const std::vector<Case> cases = {
      {{"--he\nlp"}, {}, "--he\\x0alp"},
      {{"--scale", "3\n4"}, {}, "3\\x0a4"},
      {{"--keys", "100:c\x01"}, {}, "100:c\\x01"},
      {{"--trace", "/no such folder\r\n/trace"}, {}, "folder\\x0d\\x0a/trace"},
      {{"--shots", "/proc/no\tsuch\x1b[31m"}, {}, "/proc/no\\x09such\\x1b[31m"},
      {{}, {"KORVELIN_VIDEO=head\nless"}, "head\\x0aless"},
  };
  for (const std::string program : {"hexa", "pyra", "demo"}) {
    for (const Case& c : cases) {
      const korvelin::test::RunResult r = korvelin::test::run(korvelin::test::bin(program), c.args, c.env);
      SCOPED_TRACE(program + " " + c.shown);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.err.rfind(program + ": ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace harden
