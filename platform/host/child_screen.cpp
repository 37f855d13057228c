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
  return true;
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
    if (!heard_) {
      heard_ = true;  // it speaks after its hello: from now on it reads, or is at fault
      reading_ms_ = steady_ms();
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
      speed_ = strip.speed;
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
    if (offer_message(end_, shown) == Offered::gone) *hung_up = true;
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
    offer_message(end_, keys);
  }
  for (const DisplayEvents::Click& c : ev.clicks) {
    ChannelMessage click;
    click.kind = ChannelKind::click;
    click.x = c.x;
    click.y = c.y;
    offer_message(end_, click);
  }
  // The host's controls act on the program that shows: the child. A speed key sets the
  // package's speed, which the child is told as it is.
  for (HostAction h : ev.host) {
    if (h.key == HostKey::slower || h.key == HostKey::faster) {
      speed_ = h.key == HostKey::slower ? slower_speed(speed_) : faster_speed(speed_);
      h = {HostKey::speed, speed_};
    }
    offer_message(end_, host_message(h));
  }
  if (ev.close && !closed_) {
    closed_ = true;
    ChannelMessage close;
    close.kind = ChannelKind::close;
    offer_message(end_, close);
  }
  *closed = closed_;
  return unread_fault();
}

std::string ChildScreen::unread_fault() {
  // Before its first message the child has not read its hello: its own wait for it (the
  // channel display's time limit) is what limits it then.
  if (!heard_) return {};
  const int unread = unread_on(end_);
  const long now = steady_ms();
  if (unread == 0 || unread < unread_) reading_ms_ = now;
  unread_ = unread;
  return now - reading_ms_ >= kUnreadLimitMs ? "it does not read its channel" : std::string();
}

}  // namespace korvelin
