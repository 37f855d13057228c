// A child for the launcher's channel tests: takes the launcher's hello on its channel, then
// goes wrong as CHANNEL_CHILD asks: "garbage" (a short packet), "unknown" (a message of no
// known kind), "big" (a frame wider than the screen), "close" (closes the channel and runs
// on), "dies" (killed by a signal), "mute" (one good frame, then it never reads again),
// "flood" (400 frames, never reading the launcher's answers), "deaf" (after its hello it
// neither speaks nor reads). Unset: one good frame, then it ends with status 0; "slow" the
// same, but it reads its channel only every 100 ms, 30 times, and shows a frame again each
// time it finds the last one shown, before it ends. With
// CHANNEL_CHILD_LOG set, the wall time of its last read of the channel (CLOCK_REALTIME,
// nanoseconds) is written to that file.
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/host/channel.h"

namespace k = korvelin;

int main() {
  const char* env = std::getenv("CHANNEL_CHILD");
  const std::string fault = env ? env : "";
  const int fd = k::kChannelFd;
  if (!k::channel_problem(fd).empty()) return 40;
  k::ChannelMessage m;
  int picture = -1;
  std::string why;
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 5000) != 1 || k::receive_message(fd, &m, &picture, &why) != k::Received::message) return 41;
  if (const char* log = std::getenv("CHANNEL_CHILD_LOG")) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::ofstream(log) << now.tv_sec * 1000000000LL + now.tv_nsec << "\n";
  }
  if (fault == "mute" || fault == "flood") {
    m = {};
    m.kind = k::ChannelKind::frame;
    m.w = k::kChannelWidth;
    m.h = k::kChannelHeight;
    for (int i = 0; i < (fault == "flood" ? 400 : 1); ++i) k::send_message(fd, m);
  } else if (fault == "garbage") {
    (void)!::write(fd, "garbage", 7);
  } else if (fault == "unknown") {
    m = {};
    m.kind = static_cast<k::ChannelKind>(99);
    k::send_message(fd, m);
  } else if (fault == "big") {
    m = {};
    m.kind = k::ChannelKind::frame;
    m.w = k::kChannelWidth + 1;
    m.h = k::kChannelHeight;
    k::send_message(fd, m);
  } else if (fault == "close") {
    ::close(fd);
  } else if (fault == "dies") {
    ::kill(::getpid(), SIGKILL);
  } else if (fault != "deaf") {
    void* shared = ::mmap(nullptr, k::kChannelBytes, PROT_READ | PROT_WRITE, MAP_SHARED, picture, 0);
    if (shared == MAP_FAILED) return 42;
    std::memset(shared, 4, k::kChannelBytes);
    m = {};
    m.kind = k::ChannelKind::frame;
    m.w = k::kChannelWidth;
    m.h = k::kChannelHeight;
    k::send_message(fd, m);
    if (fault != "slow") return ::poll(&p, 1, 5000) == 1 ? 0 : 43;
    // A frame again at each shown it finds: the launcher's answer mostly waits for it.
    const k::ChannelMessage frame = m;
    for (int i = 0; i < 30; ++i) {
      ::usleep(100000);
      bool shown = false;
      while (k::receive_message(fd, &m, nullptr, &why) == k::Received::message) shown |= m.kind == k::ChannelKind::shown;
      if (shown) k::send_message(fd, frame);
    }
    return 0;
  }
  // Runs on, as a child that hangs would, until the launcher stops it.
  ::sleep(30);
  return 44;
}
