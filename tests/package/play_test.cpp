// The run command's second half, tools/play, against this build: without a display it can
// reach it says so in one line, runs one cycle headless and records it; with one it starts
// the launcher as asked.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/gif.h"
#include "tests/support/run.h"
#include "tests/support/xserver.h"

namespace korvelin::test {
namespace {

namespace fs = std::filesystem;

const std::string kPlay = std::string(KORVELIN_SOURCE_DIR) + "/tools/play";

// tools/play BIN ARGS... run in the folder cwd, with the display variables as display_env
// gives them (none: both unset).
RunResult play(const std::string& cwd, const std::string& bin_dir, const std::vector<std::string>& args,
               const std::vector<std::string>& display_env = {}) {
  std::vector<std::string> sh = {"-c", "cd \"$1\" && shift && exec env -u DISPLAY -u WAYLAND_DISPLAY \"$@\"",
                                 "sh", cwd};
  sh.insert(sh.end(), display_env.begin(), display_env.end());
  sh.insert(sh.end(), {"bash", kPlay, bin_dir});
  sh.insert(sh.end(), args.begin(), args.end());
  return run("/bin/sh", sh);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(Play, WithoutADisplayOneCycleIsRecordedHeadless) {
  struct Case {
    const char* name;
    std::string out_arg;  // empty: the default folder
    std::string folder;   // where the GIFs must be, under the working folder
  };
  const Case cases[] = {
      {"a folder that exists", "out", "out"},
      {"a folder that does not exist yet", "new/deeper", "new/deeper"},
      {"the default folder", "", "korvelin-demo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cwd = temp_dir();
    if (c.out_arg == "out") fs::create_directory(cwd + "/out");
    std::vector<std::string> args;
    if (!c.out_arg.empty()) args.push_back(c.out_arg);
    RunResult r = play(cwd, KORVELIN_BIN_DIR, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string folder = fs::canonical(cwd + "/" + c.folder).string();
    const std::vector<std::string> said = lines(r.out);
    ASSERT_EQ(said.size(), 2u) << r.out;
    EXPECT_NE(said[0].find("no display"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(folder), std::string::npos) << "the path of the recordings: " << said[1];
    for (const char* name : {"demo-1.gif", "hexa-1.gif", "pyra-1.gif"}) {
      Gif gif;
      EXPECT_TRUE(read_gif(folder + "/" + name, &gif)) << name;
      EXPECT_EQ(gif.width, 640) << name;
      EXPECT_GT(gif.frames.size(), 1u) << name;
    }
  }
}

// An X display number held for this test: no server has its socket file or an abstract
// socket, and while this lives none can start on it (its lock file is ours) or take its TCP
// port 6000 + n (bound here; listening only when asked, as ssh's X forwarding gives one).
// The first such number from 900, so tests of several builds at once each get their own.
class HeldDisplay {
 public:
  explicit HeldDisplay(bool listening) {
    std::ifstream in("/proc/net/unix");
    const std::string sockets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int n = 900; n < 1000; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (fs::exists(socket) || sockets.find(socket + "\n") != std::string::npos) continue;
      if (hold_lock(n) && hold_port(n, listening)) {
        number_ = n;
        return;
      }
      release();
    }
  }
  ~HeldDisplay() { release(); }
  HeldDisplay(const HeldDisplay&) = delete;
  HeldDisplay& operator=(const HeldDisplay&) = delete;
  bool ok() const { return number_ >= 0; }
  // The display by its socket (":n") and by its TCP port ("127.0.0.1:n").
  std::string local() const { return ":" + std::to_string(number_); }
  std::string tcp() const { return "127.0.0.1:" + std::to_string(number_); }

 private:
  // The lock file an X server writes, with this process's id as a live server's: made only
  // if there is none, so a server of another build keeps its own.
  bool hold_lock(int n) {
    const std::string path = "/tmp/.X" + std::to_string(n) + "-lock";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
    if (fd < 0) return false;
    lock_ = path;
    char pid[16];
    const int size = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
    const bool written = ::write(fd, pid, size) == size;
    ::close(fd);
    return written;
  }
  // Without SO_REUSEADDR no other socket can bind the port while this one has it.
  bool hold_port(int n, bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
           (!listening || ::listen(fd_, 1) == 0);
  }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!lock_.empty()) ::unlink(lock_.c_str());
    lock_.clear();
  }

  int number_ = -1;
  int fd_ = -1;
  std::string lock_;
};

// A Wayland socket in a runtime folder of its own: what play looks for.
class WaylandSocket {
 public:
  WaylandSocket() : dir_(temp_dir()) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = dir_ + "/wayland-7";
    path.copy(a.sun_path, sizeof a.sun_path - 1);
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 1) == 0;
  }
  ~WaylandSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  WaylandSocket(const WaylandSocket&) = delete;
  WaylandSocket& operator=(const WaylandSocket&) = delete;
  bool ok() const { return ok_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  int fd_ = -1;
  bool ok_ = false;
};

TEST(Play, ADisplayThatCannotBeReachedIsNoDisplay) {
  const std::string empty_runtime = temp_dir();
  const HeldDisplay held(false);
  ASSERT_TRUE(held.ok());
  const struct {
    std::vector<std::string> env;
    std::string why;
  } cases[] = {
      {{"DISPLAY=" + held.local()}, "no server answers at DISPLAY=" + held.local()},
      {{"DISPLAY=" + held.tcp()}, "no server answers at DISPLAY=" + held.tcp()},
      {{"WAYLAND_DISPLAY=wayland-7", "XDG_RUNTIME_DIR=" + empty_runtime},
       "no server answers at WAYLAND_DISPLAY=wayland-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string cwd = temp_dir();
    // Twice into one folder: the second run's recordings are the numbered ones.
    for (const char* made : {"demo-1.gif hexa-1.gif pyra-1.gif", "demo-1-2.gif hexa-1-2.gif pyra-1-2.gif"}) {
      RunResult r = play(cwd, KORVELIN_BIN_DIR, {"out"}, c.env);
      ASSERT_EQ(r.status, 0) << r.err;
      const std::vector<std::string> said = lines(r.out);
      ASSERT_EQ(said.size(), 2u) << r.out;
      EXPECT_NE(said[0].find("no display (" + c.why + ")"), std::string::npos) << said[0];
      EXPECT_NE(said[1].find(std::string("(") + made + ")"), std::string::npos) << said[1];
    }
    Gif gif;
    EXPECT_TRUE(read_gif(cwd + "/out/hexa-1-2.gif", &gif));
    EXPECT_GT(gif.frames.size(), 1u);
  }
}

TEST(Play, WithADisplayTheLauncherStartsWithTheGivenOptionsAndRecordsNothing) {
  XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  WaylandSocket wayland;
  ASSERT_TRUE(wayland.ok());
  const HeldDisplay port(true);
  ASSERT_TRUE(port.ok());
  const std::vector<std::string> displays[] = {
      {"DISPLAY=" + server.display()},
      {"DISPLAY=" + port.tcp()},
      {"WAYLAND_DISPLAY=wayland-7", "XDG_RUNTIME_DIR=" + wayland.dir()},
  };
  for (const std::vector<std::string>& display : displays) {
    SCOPED_TRACE(display.front());
    const std::string cwd = temp_dir();
    // The options after -- keep the launcher off the display this test has no use for.
    RunResult r = play(cwd, KORVELIN_BIN_DIR, {"out", "--", "--headless", "--fast", "--cycles", "1"}, display);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("play:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ЖДИТЕ ! ИДЕТ ЗАГРУЗКА."), std::string::npos) << "the launcher's own output: " << r.out;
    EXPECT_FALSE(fs::exists(cwd + "/out"));
  }
}

TEST(Play, WithoutABuildItFailsClearly) {
  const std::string cwd = temp_dir();
  RunResult r = play(cwd, cwd + "/no-bin", {});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no demo program in " + cwd + "/no-bin"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(cwd)) << "no recording folder made";
}

}  // namespace
}  // namespace korvelin::test
