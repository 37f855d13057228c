// SIGINT, SIGTERM and SIGHUP end every program cleanly, under the real clock: inside its
// first wait, inside the lesson, and the launcher while its child runs. The status is 128 +
// the signal, no process is left, the terminal is as it was and every output is whole.
// All runs go in parallel, so the whole test lasts about as long as the latest moment.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/hardening/outputs.h"
#include "tests/hardening/process.h"
#include "tests/support/run.h"

namespace harden {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using korvelin::test::bin;

// A folder with a copy of demo, the stand-in figure programs beside it, or a real hexa that
// runs under the real clock while the launcher runs under the virtual one (so that the
// launcher reaches it at once).
std::string install(bool real_hexa) {
  const std::string dir = korvelin::test::temp_dir();
  fs::copy_file(bin("demo"), dir + "/demo");
  fs::copy_file(bin("pyra_standin"), dir + "/pyra");
  if (!real_hexa) {
    fs::copy_file(bin("hexa_standin"), dir + "/hexa");
    return dir;
  }
  fs::copy_file(bin("hexa"), dir + "/hexa.real");
  std::ofstream(dir + "/hexa") << "#!/bin/sh\nKORVELIN_CLOCK=real exec \"${0%/*}/hexa.real\" \"$@\"\n";
  fs::permissions(dir + "/hexa", fs::perms::owner_all);
  return dir;
}

struct Case {
  std::string program;      // what is started: hexa, pyra or demo
  std::string keys;         // its key script
  long moment_ms;           // when the signal comes: after the start, or after the child's
  const char* where;
  bool child;               // the launcher with a real hexa running as its child
};

struct Signalled {
  Case c;
  int sig = 0;
  RunOutputs out;
  std::vector<std::string> runs;    // "demo-1", "hexa-1"
  std::unique_ptr<Process> p;
  termios before{};
  std::optional<Clock::time_point> from;  // the moment is counted from here
  bool signalled = false;
  std::vector<pid_t> children;      // the children when the signal came
  std::string name() const { return c.program + " " + c.where + " (" + strsignal(sig) + ")"; }
};

// The trace holds a line of the run ("hexa#1 "): its machine has started.
bool traced(const std::string& trace, const std::string& run) {
  std::ifstream in(trace, std::ios::binary);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with(run)) return true;
  return false;
}

bool same_terminal(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

TEST(Signals, EndEveryProgramCleanlyInAWaitInTheLessonAndWithAChildRunning) {
  const std::vector<Case> cases = {
      {"hexa", "", 300, "in its first delay", false},
      {"hexa", "", 2000, "in the lesson", false},
      {"pyra", "", 300, "in its first delay", false},
      {"pyra", "", 2000, "in the lesson", false},
      {"demo", "", 300, "in the title's wait", false},
      {"demo", "100:x 200:x", 2000, "in the chooser's passes", false},
      {"demo", "", 300, "while hexa runs", true},
  };
  std::vector<Signalled> runs;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    for (const Case& c : cases) {
      Signalled r;
      r.c = c;
      r.sig = sig;
      const std::string dir = korvelin::test::temp_dir();
      r.out = {dir + "/shots", dir + "/record", dir + "/trace"};
      fs::create_directories(r.out.shots);
      fs::create_directories(r.out.record);
      r.runs = {c.program + "-1"};
      std::vector<std::string> args{"--headless", "--shots", r.out.shots, "--record", r.out.record,
                                    "--trace", r.out.trace};
      if (!c.keys.empty()) args.insert(args.end(), {"--keys", c.keys});
      std::string path = bin(c.program);
      if (c.program == "demo") path = install(c.child) + "/demo";
      if (c.child) {
        args.push_back("--fast");
        r.runs.push_back("hexa-1");
      }
      r.p = std::make_unique<Process>(path, args, std::vector<std::string>{}, Process::Output::terminal);
      ASSERT_TRUE(r.p->started()) << r.name();
      r.before = r.p->terminal();
      runs.push_back(std::move(r));
    }
  }

  // Each signal at its moment, counted from the program's first trace line (its machine's
  // start), or for a launcher with a child from the child's first: its exec, loading and
  // start up are not the run's.
  const auto give_up = Clock::now() + std::chrono::seconds(30);
  for (bool pending = true; pending && Clock::now() < give_up;) {
    pending = false;
    for (Signalled& r : runs) {
      if (r.signalled) continue;
      pending = true;
      if (!r.from) {
        if (traced(r.out.trace, (r.c.child ? "hexa" : r.c.program) + "#1 ")) r.from = Clock::now();
        continue;
      }
      if (Clock::now() - *r.from < std::chrono::milliseconds(r.c.moment_ms)) continue;
      r.children = children_of(r.p->pid());
      r.p->signal(r.sig);
      r.signalled = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  for (Signalled& r : runs) {
    SCOPED_TRACE(r.name());
    EXPECT_TRUE(r.signalled) << "the child never started";
    const std::optional<int> status = r.p->wait(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value()) << "did not end";
    EXPECT_EQ(*status, 128 + r.sig) << r.p->errors();
    EXPECT_EQ(r.p->errors(), "");
    EXPECT_EQ(r.children.size(), r.c.child ? 1u : 0u);
    for (pid_t child : r.children) EXPECT_FALSE(process_exists(child)) << "child " << child << " left behind";
    EXPECT_TRUE(same_terminal(r.before, r.p->terminal())) << "the terminal's settings changed";
    const std::string out = r.p->output();
    if (const auto esc = out.rfind("\x1b["); esc != std::string::npos) {
      EXPECT_EQ(out.substr(esc, 4), "\x1b[0m") << "a colour is left set on the terminal";
    }
    const std::map<std::string, long> end = expect_whole_outputs(r.out, r.runs);
    // The run went on until the signal.
    EXPECT_GE(end.at(r.runs.back()), r.c.moment_ms - 100);
  }
}

}  // namespace
}  // namespace harden
