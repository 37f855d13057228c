// The launcher's side of the channel while its child runs: the child's frames and control
// strip go into the launcher's window, the window's keys and host controls go to the child,
// the window's close button asks the child to end; the speed is the package's, the child's and
// the launcher's alike. Nothing sent to the child waits: once the child has read its hello,
// one that leaves the launcher's messages unread for a second of the launcher's own running
// is at fault.
//
// Depends on: child.h (the watch run_child serves), channel.h, display.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/host/channel.h"
#include "platform/host/child.h"
#include "platform/host/display.h"

namespace korvelin {

class ChildScreen final : public ChildWatch {
 public:
  // speed: the package's speed (quarters), which the child starts at.
  ChildScreen(Display& window, int speed) : window_(window), speed_(speed) {}
  ChildScreen(const ChildScreen&) = delete;
  ChildScreen& operator=(const ChildScreen&) = delete;
  ~ChildScreen() override;

  // Makes the shared picture and the socket pair and sends hello; false with why.
  bool open(std::string* why);
  int child_end() const override { return child_end_; }
  void spawned() override;
  int fd() const override { return end_; }
  std::string take_messages(bool* hung_up) override;
  std::string tick(bool* closed) override;
  // The user closed the window while the child ran.
  bool closed() const { return closed_; }
  // The child showed a picture in the window.
  bool drew() const { return drew_; }
  // The package's speed as the child left it: the window's speed keys set it for both, and
  // the child's control strip tells of any the child set itself.
  int speed() const { return speed_; }

 private:
  Display& window_;
  int speed_;
  int told_speed_ = 0;  // a speed the child was told and has not shown in its strip yet
  int end_ = -1, child_end_ = -1;
  const std::uint8_t* shared_ = nullptr;
  std::array<std::uint8_t, kChannelBytes> picture_{};  // the child's picture as shown
  // Sends without waiting, counting what the message adds to what the child has not read.
  Offered offer(const ChannelMessage& m);
  // Whether the child leaves what it was sent unread: empty, or the fault.
  std::string unread_fault();

  bool closed_ = false;
  bool drew_ = false;
  bool strip_shown_ = false;  // the child's control strip lies over the window
  bool hello_read_ = false;   // the child has read its hello (the first message it reads)
  int unread_ = 0;            // what the child had not read at the last look (SIOCOUTQ)
  int sent_ = 0;              // what the launcher added to that since
  long looked_ms_ = 0;        // when the launcher last looked
  long unread_ms_ = 0;        // how long the child has read nothing, in the launcher's running time
};

}  // namespace korvelin
