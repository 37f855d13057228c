// The launcher's side of the channel. The shared picture is sealed at its size, so that a
// child can change what is in it but never make a read of it fault.
//
// Depends on: child_screen.h, POSIX and Linux (memfd_create, seals, mmap, socketpair).
#include "platform/host/child_screen.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace korvelin {

namespace {

constexpr long kUnreadLimitMs = 1000;  // a child that reads nothing for this long is at fault
// Looks this far apart (the window is served every 16 ms) mean that the launcher itself did
// not run meanwhile (stopped with its child, Ctrl+Z, or starved): that time is not the child's.
constexpr long kStoodMs = 200;

long steady_ms() {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

ChildScreen::~ChildScreen() {
  if (strip_shown_) window_.show_strip(StripState{});  // the child's strip goes with it
  if (shared_) ::munmap(const_cast<std::uint8_t*>(shared_), kChannelBytes);
  if (end_ >= 0) ::close(end_);
  if (child_end_ >= 0) ::close(child_end_);
}

bool ChildScreen::open(std::string* why) {
  auto fail = [why](const char* what) {
    *why = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return fail("socketpair");
  end_ = ends[0];
  // Above the child's channel descriptor, so that the spawn's dup2 always makes a new one.
  child_end_ = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kChannelFd + 1);
  ::close(ends[1]);
  if (child_end_ < 0) return fail("fcntl");
  const int memfd = ::memfd_create("korvelin-screen", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (memfd < 0) return fail("memfd_create");
  const bool sized = ::ftruncate(memfd, static_cast<off_t>(kChannelBytes)) == 0 &&
                     ::fcntl(memfd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) == 0;
  void* p = sized ? ::mmap(nullptr, kChannelBytes, PROT_READ, MAP_SHARED, memfd, 0) : MAP_FAILED;
  if (p == MAP_FAILED) {
    const bool ok = fail("the shared picture");
    ::close(memfd);
    return ok;
  }
  shared_ = static_cast<const std::uint8_t*>(p);
  ChannelMessage hello;
  hello.kind = ChannelKind::hello;
  hello.w = kChannelWidth;
  hello.h = kChannelHeight;
  const bool sent = send_message(end_, hello, memfd);
  ::close(memfd);
  if (!sent) return fail("the channel");
  unread_ = unread_on(end_);  // the hello, until the child reads it
  looked_ms_ = steady_ms();
  return true;
}

Offered ChildScreen::offer(const ChannelMessage& m) {
  const int before = unread_on(end_);
  const Offered o = offer_message(end_, m);
  sent_ += unread_on(end_) - before;
  return o;
}

void ChildScreen::spawned() {
  ::close(child_end_);
  child_end_ = -1;
}

std::string ChildScreen::take_messages(bool* hung_up) {
  ChannelMessage m;
  std::string why;
  for (;;) {
    switch (receive_message(end_, &m, nullptr, &why)) {
      case Received::none:
        return {};
      case Received::gone:
        *hung_up = true;
        return {};
      case Received::garbage:
        return "it wrote " + why + " on the channel";
      case Received::message:
        break;
    }
    if (m.kind == ChannelKind::title) {
      window_.set_title(std::string(reinterpret_cast<const char*>(m.data), m.count));
      continue;
    }
    if (m.kind == ChannelKind::strip) {
      StripState strip = strip_of(m);
      // Only the speeds there are: the strip shows what the child can be set to.
      if (std::find(std::begin(kSpeedSteps), std::end(kSpeedSteps), strip.speed) == std::end(kSpeedSteps))
        return "it sent a control strip with no such speed";
      window_.show_strip(strip);
      strip_shown_ = strip.visible;
      // The launcher's speed stands until the child shows the last one it was told: a strip
      // sent before the child took that tells an older speed.
      if (told_speed_ == 0 || strip.speed == told_speed_) {
        speed_ = strip.speed;
        told_speed_ = 0;
      }
      continue;
    }
    if (m.kind != ChannelKind::frame) return "it sent a message that is the launcher's to send";
    if (m.x < 0 || m.y < 0 || m.w <= 0 || m.h <= 0 || m.x > kChannelWidth - m.w || m.y > kChannelHeight - m.h)
      return "it sent a frame bigger than the screen";
    for (int y = m.y; y < m.y + m.h; ++y) {
      const auto at = static_cast<std::size_t>(y * kChannelWidth + m.x);
      std::memcpy(picture_.data() + at, shared_ + at, static_cast<std::size_t>(m.w));
    }
    window_.show_graphics(picture_);
    drew_ = true;
    ChannelMessage shown;
    shown.kind = ChannelKind::shown;
    // A child gone has no use for the answer, but what it sent before it went is still read.
    if (offer(shown) == Offered::gone) *hung_up = true;
  }
}

std::string ChildScreen::tick(bool* closed) {
  DisplayEvents ev;
  window_.wait_events(0, &ev);
  // A message the child's full queue cannot take is dropped: the child is not reading, and
  // unread_fault stops it soon.
  for (std::size_t i = 0; i < ev.codes.size(); i += sizeof ChannelMessage::data) {
    ChannelMessage keys;
    keys.kind = ChannelKind::keys;
    keys.count = static_cast<std::uint32_t>(std::min(ev.codes.size() - i, sizeof keys.data));
    std::copy_n(ev.codes.begin() + static_cast<std::ptrdiff_t>(i), keys.count, keys.data);
    offer(keys);
  }
  for (const DisplayEvents::Click& c : ev.clicks) {
    ChannelMessage click;
    click.kind = ChannelKind::click;
    click.x = c.x;
    click.y = c.y;
    offer(click);
  }
  // The host's controls act on the program that shows: the child. A speed key sets the
  // package's speed, which the child is told as it is.
  for (HostAction h : ev.host) {
    if (h.key == HostKey::slower || h.key == HostKey::faster) {
      const int speed = h.key == HostKey::slower ? slower_speed(speed_) : faster_speed(speed_);
      if (speed != speed_) told_speed_ = speed;
      speed_ = speed;
      h = {HostKey::speed, speed_};
    }
    offer(host_message(h));
  }
  if (ev.close && !closed_) {
    closed_ = true;
    ChannelMessage close;
    close.kind = ChannelKind::close;
    offer(close);
  }
  *closed = closed_;
  return unread_fault();
}

std::string ChildScreen::unread_fault() {
  // Messages are read in the order sent: the first read is the hello's. Before it the child
  // has not opened its window yet, and its own wait for hello limits it.
  const int unread = unread_on(end_);
  const bool read = unread == 0 || unread < unread_ + sent_;
  unread_ = unread;
  sent_ = 0;
  const long now = steady_ms();
  const long since = now - looked_ms_;
  looked_ms_ = now;
  if (read) {
    hello_read_ = true;
    unread_ms_ = 0;
    return {};
  }
  if (hello_read_ && since < kStoodMs) unread_ms_ += since;
  return unread_ms_ >= kUnreadLimitMs ? "it does not read its channel" : std::string();
}

}  // namespace korvelin
