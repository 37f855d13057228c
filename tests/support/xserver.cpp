#include "tests/support/xserver.h"

#include "tests/support/xwindows.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace korvelin::test {

namespace {

// What a forked child of this (many-threaded) test program execs: everything it needs made
// before the fork, so that the child calls nothing but async-signal-safe functions.
struct Exec {
  std::string path;  // found on PATH; empty when the program is not there
  std::vector<std::string> args, env;
  std::vector<char*> argv, envp;

  Exec(const std::string& program, std::vector<std::string> arguments, const std::vector<std::string>& extra_env)
      : args(std::move(arguments)) {
    const char* search = std::getenv("PATH");
    std::string dirs = search ? search : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
      const std::size_t end = std::min(dirs.find(':', at), dirs.size());
      const std::string candidate = (end > at ? dirs.substr(at, end - at) : ".") + "/" + program;
      if (::access(candidate.c_str(), X_OK) == 0) {
        path = candidate;
        break;
      }
      at = end + 1;
    }
    auto name = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
      const bool replaced = std::any_of(extra_env.begin(), extra_env.end(),
                                        [&](const std::string& x) { return name(x) == name(*e); });
      if (!replaced) env.emplace_back(*e);
    }
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
  }
};

// Forks and execs e, its output to /dev/null and `keep` (if not -1) as its fd 3; the child
// goes with this test program however it ends. The pid, or -1 with *err the fork's or the
// exec's errno.
pid_t spawn(const Exec& e, int keep, int* err) {
  int status_fds[2];  // the child reports a failed exec here
  if (::pipe2(status_fds, O_CLOEXEC) != 0) {
    *err = errno;
    return -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (keep >= 0) ::dup2(keep, 3);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execve(e.path.c_str(), e.argv.data(), e.envp.data());
    const int failed = errno;
    (void)!::write(status_fds[1], &failed, sizeof failed);
    ::_exit(127);
  }
  *err = errno;
  ::close(status_fds[1]);
  const bool exec_failed = pid > 0 && ::read(status_fds[0], err, sizeof *err) == sizeof *err;
  ::close(status_fds[0]);
  if (exec_failed) ::waitpid(pid, nullptr, 0);
  return pid < 0 || exec_failed ? -1 : pid;
}

}  // namespace

std::string XServer::start(bool* skipped, int width, int height, int depth) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  const Exec xvfb("Xvfb", {"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-br", "-noreset"}, {});
  if (xvfb.path.empty()) {
    *skipped = true;
    return "cannot start Xvfb: not found on PATH";
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "pipe failed";
  int err = 0;
  pid_ = spawn(xvfb, fds[1], &err);  // the server writes its display number on fd 3
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    *skipped = err == ENOENT;
    return std::string("cannot start Xvfb: ") + std::strerror(err);
  }
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) return "Xvfb did not start";
  display_ = ":" + number;
  return {};
}

std::string XServer::start_window_manager(bool* skipped) {
  const Exec openbox("openbox", {"openbox", "--sm-disable"}, {"DISPLAY=" + display_});
  if (openbox.path.empty()) {
    *skipped = true;
    return "cannot start openbox: not found on PATH";
  }
  int err = 0;
  manager_ = spawn(openbox, -1, &err);
  if (manager_ < 0) {
    *skipped = err == ENOENT;
    return std::string("cannot start openbox: ") + std::strerror(err);
  }
  // It manages the screen once it names its check window and maps windows: its first start
  // on a machine (the font cache made) may take a while.
  for (int i = 0; i < 300; ++i) {
    if (window_manager_running(display_)) return {};
    ::usleep(100000);
  }
  return "openbox did not take the screen";
}

XServer::~XServer() {
  if (manager_ > 0) {
    ::kill(manager_, SIGTERM);
    ::waitpid(manager_, nullptr, 0);
  }
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

}  // namespace korvelin::test
