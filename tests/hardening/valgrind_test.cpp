// A whole headless run of each program under valgrind's memcheck: no invalid access, no use
// of an uninitialised value, no memory definitely lost. The launcher runs one cycle with the
// real figure programs as its children, which valgrind follows. Skipped when valgrind is
// missing (tools/setup installs it) and in the sanitizer build, whose programs valgrind
// cannot run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/hardening/process.h"
#include "tests/support/run.h"

namespace harden {
namespace {

constexpr const char* kValgrind = "/usr/bin/valgrind";
constexpr int kErrorStatus = 71;  // what valgrind ends a run with when it found an error

TEST(Valgrind, WholeRunsHaveNoInvalidAccessAndNoDefiniteLeak) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer build: valgrind cannot run its programs";
#endif
  if (!std::filesystem::exists(kValgrind)) GTEST_SKIP() << "valgrind is not installed (tools/setup installs it)";
  struct Case {
    const char* program;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"hexa", {"--headless", "--fast"}},
      {"pyra", {"--headless", "--fast"}},
      // Seeks back restart the program inside a wait; forward ones replay on.
      {"pyra", {"--headless", "--fast", "--task", "2", "--keys",
                "25001:seek:3000 4000:host:next 4001:host:task3 40000:host:previous 41000:host:task-start"}},
      {"demo", {"--headless", "--fast", "--cycles", "1"}},
  };
  std::vector<std::unique_ptr<Process>> runs;
  for (const Case& c : cases) {
    std::vector<std::string> args{"--quiet", "--error-exitcode=" + std::to_string(kErrorStatus), "--leak-check=full",
                                  "--errors-for-leak-kinds=definite", "--show-leak-kinds=definite",
                                  "--trace-children=yes", korvelin::test::bin(c.program)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runs.push_back(std::make_unique<Process>(kValgrind, args));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].program);
    const std::optional<int> status = runs[i]->wait(std::chrono::seconds(240));
    ASSERT_TRUE(status.has_value()) << "did not end under valgrind";
    EXPECT_EQ(*status, 0) << runs[i]->errors();
    // Its reports are "==pid==" lines; "--pid--" lines are its own warnings (valgrind 3.19
    // does not know pidfd_open, so the launcher waits for its children the plain way).
    EXPECT_EQ(runs[i]->errors().find("=="), std::string::npos) << runs[i]->errors();
  }
}

}  // namespace
}  // namespace harden
