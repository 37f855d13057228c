// Children that go wrong: one that crashes, one that ends with a status that is neither 0
// nor 1, one that cannot be executed, one that speaks the window channel wrongly. The
// launcher takes each for a failed start: one line on standard error per start, a new cycle
// from the title, and on it goes, in the same window.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/hardening/process.h"
#include "tests/support/run.h"
#include "tests/support/xserver.h"
#include "tests/support/xwindows.h"

namespace harden {
namespace {

namespace fs = std::filesystem;
using korvelin::test::bin;

enum class Fault { none, crash, status, no_run_bit, not_a_program };

// The figure program `name` as the fault makes it, in dir.
void place(const std::string& dir, const std::string& name, Fault f) {
  const std::string path = dir + "/" + name;
  switch (f) {
    case Fault::none:
    case Fault::status:  // the stand-in ends with STANDIN_<NAME>_STATUS
      fs::copy_file(bin(name + "_standin"), path);
      return;
    case Fault::crash:
      std::ofstream(path) << "#!/bin/sh\nulimit -c 0\nkill -SEGV $$\n";
      fs::permissions(path, fs::perms::owner_all);
      return;
    case Fault::no_run_bit:
      fs::copy_file(bin(name + "_standin"), path);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      return;
    case Fault::not_a_program:
      std::ofstream(path, std::ios::binary) << std::string("\x7f" "ELG\x02\x01\x01\0garbage", 16);
      fs::permissions(path, fs::perms::owner_all);
      return;
  }
}

// A launcher's folder whose hexa is channel_child, speaking the channel as `mode` says, and
// the environment that puts its window on the X server; the child writes `log` once it has
// taken its hello.
struct ChannelChildAsHexa {
  std::string dir, log;
  std::vector<std::string> env;
};
ChannelChildAsHexa channel_child_as_hexa(const std::string& display, const std::string& mode) {
  ChannelChildAsHexa c{korvelin::test::temp_dir(), "", {}};
  c.log = c.dir + "/read";
  fs::copy_file(bin("demo"), c.dir + "/demo");
  fs::copy_file(bin("channel_child"), c.dir + "/hexa");
  place(c.dir, "pyra", Fault::none);
  c.env = {"CHANNEL_CHILD=" + mode, "CHANNEL_CHILD_LOG=" + c.log, "DISPLAY=" + display,
           "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"};
  return c;
}

bool hello_taken(const ChannelChildAsHexa& c) {
  for (int i = 0; i < 1000 && !fs::exists(c.log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return fs::exists(c.log);
}

// The launcher's course from its trace: T title, H start of hexa, Y start of pyra, B the
// exit confirmation.
std::string course(const std::string& trace_path) {
  std::ifstream in(trace_path);
  std::string s;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("demo#1 ", 0) != 0) continue;
    const std::string call = l.substr(l.find(' ', 7) + 1);
    if (call == "outtextxy 20 200 КОРВЕЛИН") s += 'T';
    else if (call == "system hexa") s += 'H';
    else if (call == "system pyra") s += 'Y';
    else if (call.find("ВЫХОД ИЗ ПРОГРАММЫ ?") != std::string::npos) s += 'B';
  }
  return s;
}

TEST(ChildFaults, AFaultyChildIsAFailedStartWithOneLineAndTheCycleGoesOn) {
  struct Case {
    const char* what;
    Fault hexa, pyra;
    std::string env;          // the stand-ins' statuses
    std::string line;         // the one line per start, as the launcher writes it
    int status;
    std::string course;
  };
  // With hexa failing the launcher picks hexa again each cycle; Ctrl+C and Y on the third
  // title end it. With pyra failing the next cycle picks pyra again, and --cycles 2 ends it
  // after its second start.
  const std::string hexa_fails = "THTHTB";
  const std::string pyra_fails = "THYTY";
  const std::vector<Case> cases = {
      {"hexa crashes", Fault::crash, Fault::none, "", "demo: hexa ended by signal 11 (Segmentation fault)\n", 1,
       hexa_fails},
      // Its key script ran out: a new start would only wait again, so the launcher ends too.
      {"hexa ends with 3", Fault::status, Fault::none, "STANDIN_HEXA_STATUS=3", "demo: hexa ended with status 3\n",
       3, "TH"},
      {"pyra ends with 3", Fault::none, Fault::status, "STANDIN_PYRA_STATUS=3", "demo: pyra ended with status 3\n",
       3, "THY"},
      {"hexa ends with 255", Fault::status, Fault::none, "STANDIN_HEXA_STATUS=255",
       "demo: hexa ended with status 255\n", 1, hexa_fails},
      {"hexa has no run bit", Fault::no_run_bit, Fault::none, "", "demo: cannot start hexa: Permission denied\n", 1,
       hexa_fails},
      {"hexa is not a program", Fault::not_a_program, Fault::none, "",
       "demo: cannot start hexa: Exec format error\n", 1, hexa_fails},
      {"pyra crashes", Fault::none, Fault::crash, "", "demo: pyra ended by signal 11 (Segmentation fault)\n", 0,
       pyra_fails},
      {"pyra ends with 42", Fault::none, Fault::status, "STANDIN_PYRA_STATUS=42",
       "demo: pyra ended with status 42\n", 0, pyra_fails},
      {"pyra has no run bit", Fault::none, Fault::no_run_bit, "", "demo: cannot start pyra: Permission denied\n", 0,
       pyra_fails},
      {"pyra is not a program", Fault::none, Fault::not_a_program, "",
       "demo: cannot start pyra: Exec format error\n", 0, pyra_fails},
      // The window-closed status is the protocol's: the launcher ends with 1, no line.
      {"hexa's window closed", Fault::status, Fault::none, "STANDIN_HEXA_STATUS=99", "", 1, "TH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = korvelin::test::temp_dir();
    fs::copy_file(bin("demo"), dir + "/demo");
    place(dir, "hexa", c.hexa);
    place(dir, "pyra", c.pyra);
    const bool pyra_fails_case = c.pyra != Fault::none;
    std::vector<std::string> args{"--headless", "--fast", "--trace", dir + "/trace"};
    if (pyra_fails_case) args.insert(args.end(), {"--cycles", "2"});
    else args.insert(args.end(), {"--keys", "95000:ctrl+c 96000:y"});
    Process p(dir + "/demo", args, c.env.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.env});
    const std::optional<int> status = p.wait(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the launcher did not end";
    EXPECT_EQ(*status, c.status) << p.errors();
    const std::string got = course(dir + "/trace");
    EXPECT_EQ(got, c.course);
    const auto starts = std::count(got.begin(), got.end(), pyra_fails_case ? 'Y' : 'H');
    std::string lines;
    for (long i = 0; i < (c.line.empty() ? 0 : starts); ++i) lines += c.line;
    EXPECT_EQ(p.errors(), lines);
  }
}

TEST(ChildFaults, AChildThatSpeaksTheWindowChannelWronglyIsAFailedStartInTheSameWindow) {
  korvelin::test::XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  struct Case {
    const char* fault;  // CHANNEL_CHILD
    std::string line;
    bool typed = false;  // a key typed in the window once the child has read its hello
  };
  const Case cases[] = {
      {"garbage", "demo: pyra was stopped: it wrote a message of the wrong size on the channel\n"},
      {"unknown", "demo: pyra was stopped: it wrote a message of an unknown kind on the channel\n"},
      {"big", "demo: pyra was stopped: it sent a frame bigger than the screen\n"},
      {"close", "demo: pyra was stopped: it closed the channel and went on\n"},
      // It leaves the launcher's answers unread: the launcher, never held up, stops it.
      {"mute", "demo: pyra was stopped: it does not read its channel\n"},
      {"flood", "demo: pyra was stopped: it does not read its channel\n"},
      // It has read its hello and says nothing: the key sent to it stays unread.
      {"deaf", "demo: pyra was stopped: it does not read its channel\n", true},
      {"dies", "demo: pyra ended by signal 9 (Killed)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::string dir = korvelin::test::temp_dir();
    fs::copy_file(bin("demo"), dir + "/demo");
    place(dir, "hexa", Fault::none);
    fs::copy_file(bin("channel_child"), dir + "/pyra");
    const std::string read_log = dir + "/read";
    korvelin::test::WindowWatch watch(server.display(), 20, false);
    Process p(dir + "/demo", {"--fast", "--cycles", "2", "--trace", dir + "/trace"},
              {"CHANNEL_CHILD=" + std::string(c.fault), "CHANNEL_CHILD_LOG=" + read_log,
               "DISPLAY=" + server.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    std::optional<int> status;
    int typed = 0;
    for (int i = 0; i < 400 && !status; ++i) {
      status = p.wait(std::chrono::milliseconds(50));
      if (!c.typed || !fs::exists(read_log)) continue;
      const std::vector<korvelin::test::WindowLook> windows = korvelin::test::korvelin_windows(server.display(), false);
      if (windows.size() != 1) continue;
      fs::remove(read_log);  // each start of the child writes it anew
      korvelin::test::type_key(server.display(), windows[0].id, 'x');
      ++typed;
    }
    const std::vector<korvelin::test::WindowSample> samples = watch.stop();
    ASSERT_TRUE(status.has_value()) << "the launcher did not end";
    EXPECT_EQ(*status, 0) << p.errors();
    EXPECT_EQ(course(dir + "/trace"), "THYTY");
    EXPECT_EQ(p.errors(), c.line + c.line);
    if (c.typed) {
      EXPECT_EQ(typed, 2) << "a key for each start";
    }
    // One window all along, shown from its first sample to its last.
    unsigned long id = 0;
    bool gone = false;
    for (const korvelin::test::WindowSample& s : samples) {
      const bool shown = s.windows.size() == 1 && s.windows[0].viewable;
      if (!shown) {
        gone = id != 0;
        continue;
      }
      EXPECT_FALSE(gone) << "the window went and came back at " << s.ms << " ms";
      if (id == 0) id = s.windows[0].id;
      EXPECT_EQ(s.windows[0].id, id) << "at " << s.ms << " ms";
    }
    EXPECT_NE(id, 0u) << "the launcher's window was never seen";
  }
}

TEST(ChildFaults, ALauncherWhoseChildReadsNothingAnswersASignalAtOnce) {
  korvelin::test::XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  // 400 frames fill the launcher's answers beyond what the child's socket holds: the
  // launcher must not wait for room, and a SIGTERM while the child is still running ends it,
  // the child with it, before the child would be stopped for not reading (a second after
  // its read: the signal comes 200 ms after it).
  const ChannelChildAsHexa c = channel_child_as_hexa(server.display(), "flood");
  Process p(c.dir + "/demo", {"--fast", "--cycles", "1"}, c.env);
  ASSERT_TRUE(hello_taken(c)) << "the child never took its hello";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // its frames are in, its answers unread
  p.signal(SIGTERM);
  const std::optional<int> status = p.wait(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "the launcher did not end";
  // Answered late (800 ms after the signal or more), the child would have been stopped
  // first, with its line; never answered, the launcher would not end.
  EXPECT_EQ(*status, 128 + SIGTERM) << p.errors();
  EXPECT_EQ(p.errors(), "") << "the child ended by the signal passed on, not stopped for its channel";
}

TEST(ChildFaults, ALauncherWhoseChildDoesNotEndOnASignalStopsItAndEnds) {
  // The signal is passed on; a child that ignores it is stopped 2 s later, and the launcher
  // ends as the signal asks. The three signals at once.
  struct Run {
    int sig;
    std::unique_ptr<Process> p;
    std::string dir;
  };
  std::vector<Run> runs;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    Run r{sig, nullptr, korvelin::test::temp_dir()};
    fs::copy_file(bin("demo"), r.dir + "/demo");
    std::ofstream(r.dir + "/hexa") << "#!/bin/sh\ntrap '' INT TERM HUP\nexec sleep 30\n";
    fs::permissions(r.dir + "/hexa", fs::perms::owner_all);
    place(r.dir, "pyra", Fault::none);
    r.p = std::make_unique<Process>(r.dir + "/demo", std::vector<std::string>{"--headless", "--fast"});
    runs.push_back(std::move(r));
  }
  for (Run& r : runs) {
    SCOPED_TRACE(strsignal(r.sig));
    bool sleeping = false;  // the child has gone past its trap
    for (int i = 0; i < 1000 && !sleeping; ++i) {
      for (pid_t child : children_of(r.p->pid())) sleeping |= executable_of(child) == "sleep";
      if (!sleeping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(sleeping) << "hexa never started";
    r.p->signal(r.sig);
  }
  const auto signalled = std::chrono::steady_clock::now();
  for (Run& r : runs) {
    SCOPED_TRACE(strsignal(r.sig));
    const std::optional<int> status = r.p->wait(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "the launcher did not end";
    EXPECT_EQ(*status, 128 + r.sig) << r.p->errors();
    EXPECT_EQ(r.p->errors(), "demo: hexa was stopped: it did not end on signal " + std::to_string(r.sig) + "\n");
  }
  // The 2 s grace, and a margin: the launcher waits no longer than that for its child.
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::milliseconds(4000));
}

TEST(ChildFaults, AHealthyChildStoppedWithItsLauncherIsNoFault) {
  korvelin::test::XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  // As Ctrl+Z and fg would: the launcher and its child stopped for longer than the second a
  // child may leave its messages unread, three times. The child reads every 100 ms, so that
  // an answer of the launcher is mostly waiting for it when both stop; the time the launcher
  // stood is not the child's.
  const ChannelChildAsHexa c = channel_child_as_hexa(server.display(), "slow");
  Process p(c.dir + "/demo", {"--fast", "--cycles", "1"}, c.env);
  ASSERT_TRUE(hello_taken(c)) << "the child never took its hello";
  const std::vector<pid_t> children = children_of(p.pid());
  ASSERT_EQ(children.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(children[0], SIGSTOP);
    p.signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    p.signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the launcher looks before the child reads
    ::kill(children[0], SIGCONT);
  }
  const std::optional<int> status = p.wait(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "the launcher did not end: " << p.errors();
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(p.errors(), "");
}

}  // namespace
}  // namespace harden
