// The window channel in the page: there are no sockets, the launcher's window is the page's
// canvas, and the child's instance draws into it itself (make_channel_display). The one
// descriptor a launcher in the page hands its child stands for that canvas.
#include "platform/host/channel.h"

namespace korvelin {

std::string channel_problem(int fd) {
  return fd == kChannelFd ? std::string() : "not the page's window (the page hands on only " +
                                                std::to_string(kChannelFd) + ")";
}

}  // namespace korvelin
