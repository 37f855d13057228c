#include "tests/support/xserver.h"

#include "tests/support/xwindows.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace korvelin::test {

std::string XServer::start(bool* skipped, int width, int height, int depth) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return "pipe failed";
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-br", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int status_fds[2];  // the child reports a failed exec here
  if (::pipe2(status_fds, O_CLOEXEC) != 0) return "pipe failed";
  pid_ = ::fork();
  if (pid_ == 0) {
    // The server goes with this test program, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ::dup2(fds[1], 3);  // the server writes its display number here
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp("Xvfb", argv.data());
    const int err = errno;
    (void)!::write(status_fds[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(fds[1]);
  ::close(status_fds[1]);
  int err = 0;
  const bool exec_failed = ::read(status_fds[0], &err, sizeof err) == sizeof err;
  ::close(status_fds[0]);
  if (pid_ < 0 || exec_failed) {
    ::close(fds[0]);
    *skipped = exec_failed && err == ENOENT;
    return std::string("cannot start Xvfb: ") + std::strerror(pid_ < 0 ? errno : err);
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
  int status_fds[2];  // the child reports a failed exec here
  if (::pipe2(status_fds, O_CLOEXEC) != 0) return "pipe failed";
  const std::string env = "DISPLAY=" + display_;
  manager_ = ::fork();
  if (manager_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::putenv(const_cast<char*>(env.c_str()));
    ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    const int err = errno;
    (void)!::write(status_fds[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(status_fds[1]);
  int err = 0;
  const bool exec_failed = ::read(status_fds[0], &err, sizeof err) == sizeof err;
  ::close(status_fds[0]);
  if (manager_ < 0 || exec_failed) {
    *skipped = exec_failed && err == ENOENT;
    return std::string("cannot start openbox: ") + std::strerror(manager_ < 0 ? errno : err);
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
