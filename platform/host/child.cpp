// Child programs: a sibling executable started with posix_spawn from the directory of the
// running executable, never through a shell, the current directory or PATH.
//
// Depends on: POSIX (posix_spawn, ppoll, waitpid), Linux (/proc/self/exe, pidfd_open),
// signals.h (a signal that ends the launcher is passed on), run_status.h (the window-closed
// status of the child protocol), channel.h (the channel's descriptor in the child).
#include "platform/host/child.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/host/channel.h"
#include "platform/host/signals.h"
#include "platform/host/run_status.h"

extern char** environ;

namespace korvelin {

namespace {

constexpr int kCannotStart = 127;  // as a shell reports a command it could not run
constexpr long kTickMs = 16;            // the launcher's window is served this often
constexpr long kHungUpGraceMs = 1000;   // a child that closed its channel ends within this
constexpr long kCloseGraceMs = 2000;    // a child asked to end by the close button, or by a signal

long steady_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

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

int run_child(std::string_view name, const std::vector<std::string>& extra_env, ChildWatch* watch) {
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

  // The signals that end the launcher stay blocked from here on, except inside the wait
  // for the child: one that comes at any moment is then seen there and passed on.
  sigset_t ending, open_mask;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
  ::pthread_sigmask(SIG_BLOCK, &ending, &open_mask);
  struct MaskBack {
    const sigset_t& mask;
    ~MaskBack() { ::pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } mask_back{open_mask};
  if (pending_signal() != 0) return 128 + pending_signal();  // the launcher ends: no child

  posix_spawnattr_t attr;
  ::posix_spawnattr_init(&attr);
  ::posix_spawnattr_setsigmask(&attr, &open_mask);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (watch) ::posix_spawn_file_actions_adddup2(&actions, watch->child_end(), kChannelFd);
  std::fflush(nullptr);  // what the launcher wrote comes before what the child writes
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv, envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  if (err != 0) return fail(std::strerror(err));
  if (watch) watch->spawned();

  // Waits until the child ends: ppoll on its pidfd (and the channel) lets the ending signals
  // in only while it waits. A signal that ends the launcher ends its child first; one that
  // does not end on it is stopped a moment later, so that the signal is answered all the same.
  // (glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage: the system call.)
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  const bool plain_wait = pidfd < 0 && !watch;  // nothing to poll: waitpid itself waits
  if (plain_wait) ::pthread_sigmask(SIG_SETMASK, &open_mask, nullptr);
  pollfd fds[2] = {{pidfd, POLLIN, 0}, {watch ? watch->fd() : -1, POLLIN, 0}};
  const timespec tick{0, kTickMs * 1000000L};
  int passed_on = 0;  // the signal passed on to the child
  bool closing = false;
  std::string fault;
  // When the child is stopped: it hung up and went on, or was asked to end (the close button,
  // a signal) and has not.
  long stop_at = -1;
  auto stop_within = [&stop_at](long ms) {
    const long at = steady_ms() + ms;
    if (stop_at < 0 || at < stop_at) stop_at = at;
  };
  int status = 0;
  for (;;) {
    if (int sig = pending_signal(); sig != 0 && passed_on == 0) {
      ::kill(pid, sig);
      passed_on = sig;
      stop_within(kCloseGraceMs);
    }
    if (stop_at >= 0 && steady_ms() >= stop_at && fault.empty()) {
      if (passed_on != 0) fault = "it did not end on signal " + std::to_string(passed_on);
      else if (!closing) fault = "it closed the channel and went on";
      ::kill(pid, SIGKILL);
      stop_at = -1;
    }
    const pid_t ended = ::waitpid(pid, &status, plain_wait && stop_at < 0 ? 0 : WNOHANG);
    if (ended == pid) break;
    if (ended < 0 && errno != EINTR) {
      if (pidfd >= 0) ::close(pidfd);
      return fail(std::strerror(errno));
    }
    if (ended < 0) continue;
    if (::ppoll(fds, 2, watch || stop_at >= 0 ? &tick : nullptr, &open_mask) < 0 || !watch) continue;
    if (fds[1].revents != 0 && fault.empty()) {
      bool hung_up = false;
      fault = watch->take_messages(&hung_up);
      if (!fault.empty()) {
        ::kill(pid, SIGKILL);
      } else if (hung_up) {
        fds[1].fd = -1;  // an end of the child closes its channel: it has a moment to go
        stop_within(kHungUpGraceMs);
      }
    }
    bool closed = false;
    if (std::string why = watch->tick(&closed); !why.empty() && fault.empty()) {
      fault = why;
      ::kill(pid, SIGKILL);
    }
    if (closed && !closing) {
      closing = true;
      stop_within(kCloseGraceMs);
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  // What the child sent just before it ended belongs to its run too (its last picture and
  // strip): a launcher slow to be scheduled has not read it yet.
  if (watch && fds[1].fd >= 0 && fault.empty()) {
    bool hung_up = false;
    fault = watch->take_messages(&hung_up);
  }
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: %s was stopped: %s\n", program.c_str(), arg0.c_str(), fault.c_str());
    return passed_on != 0 ? 128 + passed_on : kCannotStart;
  }
  // After a signal passed on, the child's end by it (or its 128 + signal) is expected.
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    if (sig != passed_on)
      std::fprintf(stderr, "%s: %s ended by signal %d (%s)\n", program.c_str(), arg0.c_str(), sig, ::strsignal(sig));
    return 128 + sig;
  }
  // 0 and 1 are the normal ends, the window-closed status is the protocol's; anything else
  // (a bad option, a key that could not come, a stray exit) is worth a line.
  const int code = WEXITSTATUS(status);
  if (code != 0 && code != 1 && code != kWindowClosedStatus && passed_on == 0)
    std::fprintf(stderr, "%s: %s ended with status %d\n", program.c_str(), arg0.c_str(), code);
  return code;
}

}  // namespace korvelin
