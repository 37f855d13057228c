// The channel between a launcher and the child it starts: the child draws into the
// launcher's window and takes the launcher's keys. A shared-memory picture (640x480 palette
// indexes, made by the launcher, fixed in size) and a socket of whole messages, each one
// ChannelMessage. The launcher hands its end to the child as an inherited descriptor named
// by KORVELIN_CHANNEL.
//
//   launcher -> child   hello  (the picture's descriptor attached), then keys, click, shown,
//                       close, host (a host control for the child: x the key, y its value)
//   child -> launcher   title, frame (a changed rectangle of the picture, x y w h), strip
//                       (the child's control strip to lay over its picture)
//
// The child writes into the picture only between a shown (hello counts as one) and its
// next frame, so that the launcher never copies half a picture.
//
// Depends on: POSIX sockets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/controls.h"
#include "platform/host/strip.h"

namespace korvelin {

inline constexpr int kChannelFd = 3;  // the child's descriptor of its end
inline constexpr int kChannelWidth = 640, kChannelHeight = 480;
inline constexpr std::size_t kChannelBytes = std::size_t{kChannelWidth} * kChannelHeight;

enum class ChannelKind : std::uint32_t { hello = 1, title, frame, shown, keys, close, click, host, strip };

struct ChannelMessage {
  ChannelKind kind{};
  std::int32_t x = 0, y = 0, w = 0, h = 0;  // frame: the rectangle that changed; click: x y
  std::uint32_t count = 0;                  // title, keys: bytes used in data (at most its 64)
  std::int32_t section = 0;                 // strip: the section its note names
  std::uint8_t data[64] = {};               // title: UTF-8 text; keys: PC scan codes
};
// The record both ends agree on (docs/machine.md, "The window channel"): no padding.
static_assert(sizeof(ChannelMessage) == 92);

// A host control and a control strip as messages, and back.
ChannelMessage host_message(const HostAction& a);
HostAction host_of(const ChannelMessage& m);
ChannelMessage strip_message(const StripState& s);
StripState strip_of(const ChannelMessage& m);

// A whole message, with a descriptor attached when fd >= 0; false when the other end is gone.
// It waits while the other end's queue is full: the child's side (its launcher reads all the
// time).
bool send_message(int socket, const ChannelMessage& m, int fd = -1);
// The same without waiting, as the launcher sends to its child, so that a child that does
// not read cannot hold the launcher up: sent, dropped for a full queue, or the other end gone.
enum class Offered { sent, full, gone };
Offered offer_message(int socket, const ChannelMessage& m);
// How much of what this end sent the other end has not read yet (0: all of it read).
int unread_on(int socket);

enum class Received { message, none, gone, garbage };
// The next message, without waiting: message (with *fd the attached descriptor, or -1 when
// fd is given), none yet, the other end gone, or garbage (a packet of another size, an
// unknown kind, a count beyond data) with why.
Received receive_message(int socket, ChannelMessage* m, int* fd, std::string* why);

// Empty when the descriptor is a channel's end (an open sequenced-packet socket); else why not.
std::string channel_problem(int fd);

}  // namespace korvelin
