// The channel's messages on a sequenced-packet socket: one message a packet, a descriptor
// attached as SCM_RIGHTS.
//
// Depends on: POSIX sockets, Linux (SIOCOUTQ: what the other end has not read).
#include "platform/host/channel.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvelin {

namespace {

// Relies on hello being the first kind and strip the last. A kind added after strip is refused
// until this bound moves, and the default kind 0 is refused too.
bool known(ChannelKind k) {
  return k >= ChannelKind::hello && k <= ChannelKind::strip;
}

}  // namespace

ChannelMessage host_message(const HostAction& a) {
  ChannelMessage m;
  m.kind = ChannelKind::host;
  m.x = static_cast<std::int32_t>(a.key);
  m.y = static_cast<std::int32_t>(a.value);
  return m;
}

HostAction host_of(const ChannelMessage& m) { return {static_cast<HostKey>(m.x), m.y}; }

ChannelMessage strip_message(const StripState& s) {
  ChannelMessage m;
  m.kind = ChannelKind::strip;
  // Each flag has its own bit, and strip_of must test the same ones. A visible, paused strip whose
  // note is waits_for_input gives 1 + 4 + 16 = 21.
  m.x = (s.visible ? 1 : 0) | (s.help ? 2 : 0) | (s.paused ? 4 : 0) | (s.recording ? 8 : 0) |
        (s.note == StripNote::waits_for_input ? 16 : 0) | (s.note == StripNote::no_such_section ? 32 : 0);
  m.y = s.speed;
  m.w = s.page;
  m.h = s.task;
  m.section = s.note_task;
  return m;
}

StripState strip_of(const ChannelMessage& m) {
  StripState s;
  s.visible = (m.x & 1) != 0;
  s.help = (m.x & 2) != 0;
  s.paused = (m.x & 4) != 0;
  s.recording = (m.x & 8) != 0;
  // If both note bits arrive set, 16 wins; with neither set the note is none.
  s.note = (m.x & 16) != 0 ? StripNote::waits_for_input : (m.x & 32) != 0 ? StripNote::no_such_section : StripNote::none;
  s.speed = m.y;
  s.page = m.w;
  s.task = m.h;
  s.note_task = m.section;
  return s;
}

namespace {

Offered send_with(int socket, const ChannelMessage& m, int fd, int flags) {
  iovec iov{const_cast<ChannelMessage*>(&m), sizeof m};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  if (fd >= 0) {
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  for (;;) {
    // MSG_NOSIGNAL turns a closed other end into an error return; without it SIGPIPE would by
    // default end this process.
    const ssize_t n = ::sendmsg(socket, &msg, MSG_NOSIGNAL | flags);
    if (n == static_cast<ssize_t>(sizeof m)) return Offered::sent;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Offered::full;
    return Offered::gone;
  }
}

}  // namespace

bool send_message(int socket, const ChannelMessage& m, int fd) { return send_with(socket, m, fd, 0) == Offered::sent; }

Offered offer_message(int socket, const ChannelMessage& m) { return send_with(socket, m, -1, MSG_DONTWAIT); }

int unread_on(int socket) {
  int n = 0;
  return ::ioctl(socket, SIOCOUTQ, &n) == 0 ? n : 0;
}

Received receive_message(int socket, ChannelMessage* m, int* fd, std::string* why) {
  // Set before anything can fail, so the caller finds -1 after none, gone and garbage alike.
  if (fd) *fd = -1;
  iovec iov{m, sizeof *m};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msg.msg_control = control;
  msg.msg_controllen = sizeof control;
  ssize_t n = 0;
  do {
    n = ::recvmsg(socket, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  } while (n < 0 && errno == EINTR);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Received::none;
  // Zero is how the other end's close reads; errors other than the two above count as gone as
  // well.
  if (n <= 0) return Received::gone;
  // Whatever descriptor came is taken, so that none is left open behind a refusal.
  int attached = -1;
  for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // The payload length gives the number of descriptors. CMSG_SPACE rounds up for alignment, so
    // on 64-bit Linux the buffer made for one int has room for two, and a second can arrive.
    const std::size_t fds = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < fds; ++i) {
      int got = -1;
      std::memcpy(&got, CMSG_DATA(c) + i * sizeof(int), sizeof got);
      // Only the first descriptor is kept, and only for a caller that asked; take_messages passes
      // null, so whatever its child attaches is closed here.
      if (attached < 0 && fd) attached = got;
      else ::close(got);
    }
  }
  auto garbage = [&](const char* what) {
    if (attached >= 0) ::close(attached);
    *why = what;
    return Received::garbage;
  };
  // A longer packet is cut to the buffer and still gives n == sizeof *m, so only MSG_TRUNC reveals
  // it. MSG_CTRUNC means that attached data did not fit.
  if (n != static_cast<ssize_t>(sizeof *m) || (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)))
    return garbage("a message of the wrong size");
  if (!known(m->kind)) return garbage("a message of an unknown kind");
  // Readers use count as a length into data without checking it again: 64 passes, 65 is refused.
  if (m->count > sizeof m->data) return garbage("a message longer than its room");
  // From here the caller owns the descriptor and must close it.
  if (fd) *fd = attached;
  return Received::message;
}

std::string channel_problem(int fd) {
  if (::fcntl(fd, F_GETFD) < 0) return "no such open descriptor";
  int type = 0;
  socklen_t len = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0) return "not a socket";
  if (type != SOCK_SEQPACKET) return "not a sequenced-packet socket";
  return {};
}

}  // namespace korvelin
