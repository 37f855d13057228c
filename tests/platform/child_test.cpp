// Child programs: only a sibling of the running executable is started, directly (no shell),
// with the extra environment; its exit status comes back, and a failure gives one line.
#include "platform/host/child.h"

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

// The temporary stream closes at the end of its statement, before the mode changes and before a
// test runs the file; Linux refuses to execute a file still open for writing. Setting the mode
// explicitly also keeps the umask from altering it.
void write_file(const std::string& path, const std::string& text, fs::perms perms) {
  std::ofstream(path) << text;
  fs::permissions(path, perms);
}

constexpr auto kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;

// A folder holding a copy of the stand-in launcher and the children the cases need.
class ChildPrograms : public ::testing::Test {
 protected:
  // The runner is copied because a sibling is looked up beside the running executable: scripts
  // written to dir_ count as siblings only if the runner itself runs from there.
  void SetUp() override {
    dir_ = test::temp_dir();
    runner_ = dir_ + "/child_runner";
    fs::copy_file(test::bin("child_runner"), runner_);
    fs::permissions(runner_, kExecutable);
  }
  std::string dir_, runner_;
};

TEST_F(ChildPrograms, StartsTheSiblingAndReturnsItsStatus) {
  write_file(dir_ + "/kid", "#!/bin/sh\necho \"args $# run $KORVELIN_RUN other $OTHER\"\nexit 7\n", kExecutable);
  // OTHER is set twice, to old in the runner's own environment and to new in the child's extras,
  // so "other new" proves that an extra replaces an inherited value. The child's 7 is only
  // printed; the runner itself still exits with 0.
  test::RunResult r = test::run(runner_, {"kid", "KORVELIN_RUN=2", "OTHER=new"}, {"OTHER=old"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "args 0 run 2 other new\nstatus 7\n");
  EXPECT_EQ(r.err, "child_runner: kid ended with status 7\n");  // neither 0 nor 1: one line
}

TEST_F(ChildPrograms, NeverFromTheCurrentFolderOrPath) {
  const std::string elsewhere = test::temp_dir();
  write_file(elsewhere + "/kid", "#!/bin/sh\necho impostor\n", kExecutable);
  // The only kid lies in the other folder, which both variables name, so a lookup through either
  // would print "impostor" instead of giving status 127.
  test::RunResult r = test::run(runner_, {"kid"}, {"CHILD_RUNNER_CWD=" + elsewhere, "PATH=" + elsewhere});
  EXPECT_EQ(r.out, "status 127\n");
  EXPECT_EQ(r.err, "child_runner: cannot start kid: No such file or directory\n");
}

TEST_F(ChildPrograms, ChildrenThatCannotStartOrDie) {
  struct Case {
    const char* name;
    std::string text;
    fs::perms perms;
    std::string out;
    std::string err;
  };
  // A child ended by a signal gives 128 plus the signal's number: 128 + 9 = 137 for KILL, 128 + 6
  // = 134 for ABRT.
  const Case cases[] = {
      {"plain", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write, "status 127\n",
       "child_runner: cannot start plain: Permission denied\n"},
      // No #! line: a shell would run it; a direct start cannot.
      {"noshebang", "echo ran\n", kExecutable, "status 127\n", "child_runner: cannot start noshebang: Exec format error\n"},
      {"killed", "#!/bin/sh\nkill -9 $$\n", kExecutable, "status 137\n", "child_runner: killed ended by signal 9 (Killed)\n"},
      {"aborts", "#!/bin/sh\nkill -ABRT $$\n", kExecutable, "status 134\n", "child_runner: aborts ended by signal 6 (Aborted)\n"},
  };
  for (const Case& c : cases) {
    write_file(dir_ + "/" + c.name, c.text, c.perms);
    test::RunResult r = test::run(runner_, {c.name});
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
  // A folder exists and may have its execute bits set, yet it cannot be executed, so the reason is
  // denied permission, not a missing file.
  fs::create_directory(dir_ + "/folder");
  test::RunResult r = test::run(runner_, {"folder"});
  EXPECT_EQ(r.out, "status 127\n");
  EXPECT_EQ(r.err, "child_runner: cannot start folder: Permission denied\n");
}

TEST(ChildProgram, OnlyBareNames) {
  for (const char* name : {"", ".", "..", "sub/hexa", "/bin/true", "../hexa", "hexa/"}) {
    testing::internal::CaptureStderr();
    const int status = run_child(name, {});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0) << name;
    // The search starts at the colon, leaving the program name printed before it unchecked.
    EXPECT_NE(err.find(std::string(": cannot start ") + name + ": not a bare program name\n"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
}  // namespace korvelin
