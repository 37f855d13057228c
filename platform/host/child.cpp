// Child programs: a sibling executable started with posix_spawn from the directory of the
// running executable, never through a shell, the current directory or PATH.
//
// Depends on: POSIX (posix_spawn, waitpid), Linux's /proc/self/exe.
#include "platform/host/child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/signals.h"

extern char** environ;

namespace korvelin {

namespace {

constexpr int kCannotStart = 127;  // as a shell reports a command it could not run

// The running executable's path, or empty when it cannot be found.
std::string self_path() {
  std::string path(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  return path;
}

std::string_view variable_name(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// This process's environment with extra's variables replaced or added.
std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view name = variable_name(*e);
    bool replaced = false;
    for (const std::string& x : extra) replaced |= variable_name(x) == name;
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

int run_child(std::string_view name, const std::vector<std::string>& extra_env) {
  const std::string self = self_path();
  const std::string program = self.substr(self.rfind('/') + 1);
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: cannot start %.*s: %s\n", program.c_str(), static_cast<int>(name.size()),
                 name.data(), why.c_str());
    return kCannotStart;
  };
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
    return fail("not a bare program name");
  if (self.empty()) return fail("the running program's folder is unknown");

  const std::string path = self.substr(0, self.rfind('/') + 1) + std::string(name);
  std::string arg0(name);
  char* argv[] = {arg0.data(), nullptr};
  std::vector<std::string> env = child_environment(extra_env);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::fflush(nullptr);  // what the launcher wrote comes before what the child writes
  pid_t pid = 0;
  if (int err = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()); err != 0)
    return fail(std::strerror(err));
  int status = 0;
  bool passed_on = false;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return fail(std::strerror(errno));
    // A signal that ends the launcher ends its child first.
    if (int sig = pending_signal(); sig != 0 && !passed_on) {
      ::kill(pid, sig);
      passed_on = true;
    }
  }
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    std::fprintf(stderr, "%s: %s ended by signal %d (%s)\n", program.c_str(), arg0.c_str(), sig,
                 ::strsignal(sig));
    return 128 + sig;
  }
  return WEXITSTATUS(status);
}

}  // namespace korvelin
