// Programs run in the background for the hardening tests; see process.h.
#include "tests/hardening/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/run.h"

// Runs a program in the background and watches it from outside. The constructor sets up the
// environment, the arguments and the three standard streams, then spawns; a failed start shows
// only as a pid of -1, which wait, signal and the destructor test first. Output goes to files in a
// folder made for each process, or through a pseudo-terminal whose text gathers in memory as wait
// and output read it. Once wait has reaped the process, its pid is no longer signalled. The free
// functions at the end read /proc and work on any pid.
extern char** environ;

namespace harden {

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The test's environment less its KORVELIN_ variables, with env's entries put in.
std::vector<std::string> environment(const std::vector<std::string>& env) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    if (s.rfind("KORVELIN_", 0) == 0) continue;
    bool replaced = false;
    // Compares names only, up to the "=": an entry "HOME=/a" in env drops the inherited "HOME=/b",
    // so the name is not passed twice.
    for (const std::string& x : env) replaced |= x.substr(0, x.find('=')) == s.substr(0, s.find('='));
    if (!replaced) out.push_back(s);
  }
  out.insert(out.end(), env.begin(), env.end());
  return out;
}

}  // namespace

Process::Process(const std::string& path, const std::vector<std::string>& args,
                 const std::vector<std::string>& env, Output out) {
  dir_ = korvelin::test::temp_dir();
  std::vector<std::string> envs = environment(env);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers reach into envs, which must stay unchanged until the spawn call below is over.
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (out == Output::terminal) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
      slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    // The duplicate on descriptor 1 does not inherit O_CLOEXEC, so the program keeps its terminal
    // while both original descriptors close at exec.
    posix_spawn_file_actions_adddup2(&fa, slave_, 1);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, (dir_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&fa, 2, (dir_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if ((out == Output::file || slave_ >= 0) &&
      ::posix_spawn(&pid_, path.c_str(), &fa, nullptr, argv.data(), envp.data()) != 0)
    pid_ = -1;
  posix_spawn_file_actions_destroy(&fa);
}

Process::~Process() {
  // After reaping, the system may give the pid to another process, which must not be killed here.
  if (started() && !reaped_) {
    ::kill(pid_, SIGKILL);
    int st = 0;
    ::waitpid(pid_, &st, 0);
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

std::optional<int> Process::wait(std::chrono::milliseconds limit) {
  if (!started()) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    output();  // keeps the terminal drained, so that a writer never blocks on it
    int st = 0;
    const pid_t w = ::waitpid(pid_, &st, WNOHANG);
    if (w == pid_) {
      reaped_ = true;
      // A plain exit 1 gives 1; death by SIGTERM (15) gives 128 + 15 = 143.
      return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    // Tested after waitpid, so even a limit of zero checks once.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Process::signal(int sig) const {
  if (started() && !reaped_) ::kill(pid_, sig);
}

std::string Process::output() {
  if (master_ < 0) return slurp(dir_ + "/out");
  char buf[4096];
  // The master is non-blocking: read returns -1 once nothing is waiting, which ends the loop
  // instead of hanging.
  for (ssize_t n; (n = ::read(master_, buf, sizeof buf)) > 0;) out_.append(buf, static_cast<std::size_t>(n));
  return out_;
}

std::string Process::errors() const { return slurp(dir_ + "/err"); }

termios Process::terminal() const {
  termios t{};
  // Asked through the test's own slave descriptor, so it still answers after the program has
  // ended.
  if (slave_ >= 0) ::tcgetattr(slave_, &t);
  return t;
}

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> out;
  std::error_code ec;
  // Linux lists children per thread, so every task is read; with ec set, a vanished process gives
  // an empty list.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "children");
    for (pid_t child = 0; in >> child;) out.push_back(child);
  }
  return out;
}

bool process_exists(pid_t pid) { return fs::exists("/proc/" + std::to_string(pid)); }

std::string executable_of(pid_t pid) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? "" : exe.filename().string();
}

}  // namespace harden
