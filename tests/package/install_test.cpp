// cmake --install of this build: the three programs side by side, the desktop entry, the
// icon and a manual page per program that covers every option; the installed launcher,
// moved elsewhere, still runs its children from its own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

// Checks the result of one shared install from the outside. The fixture installs once into a
// prefix that the tests share, and each test then reads the files there with slurp or starts the
// installed programs with run. Program output is cut into words where it has to be compared with a
// manual page. Tests that move or delete files work on a copy, so the shared prefix stays as
// installed and the tests need no order.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One install for the whole suite, into a fresh prefix.
class Install : public ::testing::Test {
 protected:
  // Runs once, before the first test. The result is only stored here; SetUp asserts it before each
  // test, so a failed install stops each one with cmake's own output.
  static void SetUpTestSuite() {
    prefix_ = temp_dir() + "/prefix";
    install_ = run(KORVELIN_CMAKE, {"--install", KORVELIN_BUILD_DIR, "--prefix", prefix_});
  }
  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.out << install_.err; }
  static fs::path prefix() { return prefix_; }

 private:
  static inline std::string prefix_;
  static inline RunResult install_;
};

TEST_F(Install, PutsTheProgramsAndTheirDesktopFilesAndNothingElse) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(prefix()))
    if (!e.is_directory()) files.push_back(fs::relative(e.path(), prefix()).string());
  // Directory iteration has no fixed order, so the names are sorted before the exact comparison,
  // in which a missing file and an extra one both fail.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{
                       "bin/demo", "bin/hexa", "bin/korvelin", "bin/pyra",
                       "share/applications/korvelin.desktop",
                       "share/icons/hicolor/scalable/apps/korvelin.svg",
                       "share/man/man1/demo.1", "share/man/man1/hexa.1", "share/man/man1/korvelin.1",
                       "share/man/man1/pyra.1"}));
  for (const char* p : {"demo", "hexa", "pyra", "korvelin"})
    EXPECT_NE(fs::status(prefix() / "bin" / p).permissions() & fs::perms::owner_exec, fs::perms::none) << p;

  const std::string entry = slurp(prefix() / "share/applications/korvelin.desktop");
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  // The newlines on both sides make this a whole-line match: "Exec=demo" is not satisfied by
  // "Exec=demo --fast", nor "Exec=korvelin" by a longer command.
  for (const char* line : {"Type=Application", "Exec=demo", "Icon=korvelin", "Categories=Education;Math;",
                           "Terminal=false", "StartupWMClass=korvelin", "Actions=lesson;", "[Desktop Action lesson]",
                           "Exec=korvelin"})
    EXPECT_NE(entry.find(std::string("\n") + line + "\n"), std::string::npos) << line;

  const std::string icon = slurp(prefix() / "share/icons/hicolor/scalable/apps/korvelin.svg");
  EXPECT_NE(icon.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  // Trailing newlines are allowed. The last other character is the ">" of the closing tag, so
  // starting 5 before it and taking 6 gives "</svg>".
  EXPECT_EQ(icon.substr(icon.find_last_not_of("\n") - 5, 6), "</svg>");
}

TEST_F(Install, EachManualPageNamesEveryOptionAndExitStatusAndRendersCleanly) {
  for (const char* p : {"demo", "hexa", "pyra", "korvelin"}) {
    SCOPED_TRACE(p);
    const fs::path page_path = prefix() / "share/man/man1" / (std::string(p) + ".1");
    std::string page = slurp(page_path);
    ASSERT_FALSE(page.empty());
    // roff writes a hyphen as \- ; compare with the plain text of --help.
    for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.erase(at, 1);

    const std::string program = (prefix() / "bin" / p).string();
    RunResult version = run(program, {"--version"});
    ASSERT_EQ(version.status, 0);
    std::string upper(p);
    // The shift holds only for a to z, which is all these names contain: "demo" becomes "DEMO".
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(c - 'a' + 'A'); });
    // The last word that --version prints is taken as the version, and the page has to open with
    // this .TH line, since rfind from 0 matches only at the start.
    EXPECT_EQ(page.rfind(".TH " + upper + " 1 \"\" \"Korvelin " + words(version.out).back() + "\"", 0), 0u)
        << "the page's version is the program's";

    RunResult help = run(program, {"--help"});
    ASSERT_EQ(help.status, 0);
    int named = 0;
    for (std::string w : words(help.out)) {
      // A variable shown as NAME=VALUE is cut to NAME; without "=", find gives npos and substr
      // keeps the whole word.
      if (w.rfind("KORVELIN_", 0) == 0) w = w.substr(0, w.find('='));
      else if (w.rfind("--", 0) != 0) continue;
      ++named;
      EXPECT_NE(page.find(w), std::string::npos) << w << " is not in the manual page";
    }
    // Without this floor, a --help whose words were not recognised would pass the loop with
    // nothing compared. Repeated names count each time.
    EXPECT_GE(named, 20) << "the options and variables of --help: " << help.out;

    // The offset is where the searches below begin, so a like entry in an earlier section does not
    // count as an exit status.
    const std::size_t status = page.find(".SH EXIT STATUS\n");
    ASSERT_NE(status, std::string::npos);
    for (const char* s : {"0", "1", "2", "3"})
      EXPECT_NE(page.find(std::string(".TP\n.B ") + s + "\n", status), std::string::npos) << "status " << s;

    // -z drops the formatted page and -ww turns on all warnings. Warnings go to stderr without
    // changing the exit status, so both are checked.
    RunResult groff = run("/usr/bin/groff", {"-man", "-ww", "-z", "-K", "utf8", "-T", "utf8", page_path.string()});
    EXPECT_EQ(groff.status, 0);
    EXPECT_EQ(groff.err, "") << "roff warnings";
  }
}

TEST_F(Install, TheInstalledLauncherRunsItsChildrenFromItsOwnFolderWhereverItIs) {
  // Moved after installing, and with no PATH to find programs by: only its own folder is left.
  const fs::path moved = temp_dir() + "/moved";
  fs::copy(prefix(), moved, fs::copy_options::recursive);
  const std::string trace = temp_dir() + "/trace";
  RunResult r = run((moved / "bin/demo").string(), {"--headless", "--fast", "--cycles", "1", "--trace", trace},
                    {"PATH=/nonexistent"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string lines = slurp(trace);
  EXPECT_NE(lines.find("\nhexa#1 0 "), std::string::npos) << "hexa ran";
  EXPECT_NE(lines.find("\npyra#1 0 "), std::string::npos) << "pyra ran";
}

TEST_F(Install, TheInstalledKorvelinCommandIsTheLauncherInLessonMode) {
  // Moved and with no PATH, as above; the chooser then waits for the pupil instead of
  // animating, and ESC with Y leaves.
  const fs::path moved = temp_dir() + "/moved";
  fs::copy(prefix(), moved, fs::copy_options::recursive);
  const std::string trace = temp_dir() + "/trace";
  // The script's times are machine milliseconds: two spaces at 100 and 200, then nothing until ESC
  // at 60000, which leaves a long wait in which a demonstration would show up in the trace.
  RunResult r = run((moved / "bin/korvelin").string(),
                    {"--headless", "--fast", "--trace", trace, "--keys", "100:space 200:space 60000:esc 60100:y"},
                    {"PATH=/nonexistent"});
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string lines = slurp(trace);
  EXPECT_NE(lines.find("demo#1 "), std::string::npos);
  EXPECT_EQ(lines.find("delay 500"), std::string::npos) << "no highlight pass of the demonstration";
  EXPECT_NE(lines.find("demo#1 60000 outtextxy 198 408"), std::string::npos) << "the exit box at ESC:\n" << lines;

  RunResult missing = run((prefix() / "bin/korvelin").string(), {"--version"});
  EXPECT_EQ(missing.status, 0);
  // Only the copy loses demo. The command then fails even for --version, which shows that it
  // starts the demo beside it and does not answer by itself.
  fs::remove(moved / "bin/demo");
  RunResult alone = run((moved / "bin/korvelin").string(), {"--version"});
  EXPECT_EQ(alone.status, 127);
  EXPECT_NE(alone.err.find("korvelin: cannot start "), std::string::npos) << alone.err;
}

}  // namespace
}  // namespace korvelin::test
