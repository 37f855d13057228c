// The child's display: it draws into the launcher's window through the channel and takes
// the launcher's keys from it. The picture goes into the shared memory only after the
// launcher has shown the previous one; what changes meanwhile waits, merged into one
// rectangle, for the next turn.
//
// Depends on: channel.h, changed_rect.h, display.h, screen_picture.h (the text screen as a
// frame), POSIX (poll, mmap).
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/host/changed_rect.h"
#include "platform/host/channel.h"
#include "platform/host/display.h"
#include "platform/host/screen_picture.h"

namespace korvelin {

namespace {

constexpr int kHelloWaitMs = 5000;  // the launcher sends hello as it starts the child

class ChannelDisplay final : public Display {
 public:
  // The end is this program's alone: a program it starts gets a channel of its own.
  explicit ChannelDisplay(int fd) : socket_(fd) { ::fcntl(fd, F_SETFD, FD_CLOEXEC); }
  ChannelDisplay(const ChannelDisplay&) = delete;
  ChannelDisplay& operator=(const ChannelDisplay&) = delete;
  ~ChannelDisplay() override {
    if (shared_) ::munmap(shared_, kChannelBytes);
    ::close(socket_);
  }

  bool open(const std::string& title, std::string* error) override {
    auto fail = [error](const char* why) {
      if (error) *error = std::string("the launcher's window: ") + why;
      return false;
    };
    ChannelMessage m;
    int fd = -1;
    std::string why;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHelloWaitMs);
    for (;;) {
      const Received r = receive_message(socket_, &m, &fd, &why);
      if (r == Received::garbage) return fail(why.c_str());
      if (r == Received::gone) return fail("the channel is closed");
      if (r == Received::message) break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return fail("no answer on the channel");
      pollfd p{socket_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left.count()));
    }
    struct stat st {};
    const bool picture = fd >= 0 && ::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) == kChannelBytes;
    if (m.kind != ChannelKind::hello || !picture) {
      if (fd >= 0) ::close(fd);
      return fail("the channel did not start with the picture");
    }
    void* p = ::mmap(nullptr, kChannelBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) return fail(std::strerror(errno));
    shared_ = static_cast<std::uint8_t*>(p);
    dirty_ = {0, 0, kChannelWidth, kChannelHeight};  // the first picture replaces the launcher's whole
    set_title(title);
    return true;
  }

  void set_title(const std::string& title) override {
    ChannelMessage m;
    m.kind = ChannelKind::title;
    m.count = static_cast<std::uint32_t>(std::min(title.size(), sizeof m.data));
    std::memcpy(m.data, title.data(), m.count);
    gone_ |= !send_message(socket_, m);
  }

  void show_graphics(std::span<const std::uint8_t> pixels) override {
    if (pixels.size() != picture_.size()) return;
    const PixelRect changed = changed_rect(pixels, picture_, kChannelWidth);
    for (int y = changed.y; y < changed.y + changed.h; ++y) {
      const auto at = static_cast<std::size_t>(y * kChannelWidth + changed.x);
      std::memcpy(picture_.data() + at, pixels.data() + at, static_cast<std::size_t>(changed.w));
    }
    dirty_ = bounding_rect(dirty_, changed);
    flush();
  }

  void show_text(const TextScreen& text) override {
    std::array<std::uint8_t, kChannelBytes> frame{};
    text_frame(text, frame);
    show_graphics(frame);
  }

  void show_strip(const StripState& s) override { gone_ |= !send_message(socket_, strip_message(s)); }

  void wait_events(int timeout_ms, DisplayEvents* out) override {
    pollfd p{socket_, POLLIN, 0};
    if (!gone_ && ::poll(&p, 1, timeout_ms) > 0) {
      ChannelMessage m;
      std::string why;
      for (;;) {
        const Received r = receive_message(socket_, &m, nullptr, &why);
        if (r == Received::none) break;
        if (r != Received::message) {
          gone_ = true;  // a launcher gone or gone wrong: the window is no more
          break;
        }
        if (m.kind == ChannelKind::shown) shown_ = true;
        if (m.kind == ChannelKind::keys) out->codes.insert(out->codes.end(), m.data, m.data + m.count);
        if (m.kind == ChannelKind::close) out->close = true;
        // A host control is checked here, where it comes in: a speed of 0 would stop the
        // clock's arithmetic, a seek past a day overflow it.
        if (m.kind == ChannelKind::host && valid_host_action(host_of(m))) out->host.push_back(host_of(m));
        // A click is a pixel of the screen; one off it is none.
        if (m.kind == ChannelKind::click && m.x >= 0 && m.x < kChannelWidth && m.y >= 0 && m.y < kChannelHeight)
          out->clicks.push_back({m.x, m.y});
      }
    }
    if (gone_) out->close = true;
    flush();
  }

 private:
  // The changed rectangle into the shared picture and a frame message, when it is our turn.
  void flush() {
    if (!shown_ || dirty_.empty() || gone_) return;
    for (int y = dirty_.y; y < dirty_.y + dirty_.h; ++y) {
      const auto at = static_cast<std::size_t>(y * kChannelWidth + dirty_.x);
      std::memcpy(shared_ + at, picture_.data() + at, static_cast<std::size_t>(dirty_.w));
    }
    ChannelMessage m;
    m.kind = ChannelKind::frame;
    m.x = dirty_.x;
    m.y = dirty_.y;
    m.w = dirty_.w;
    m.h = dirty_.h;
    gone_ |= !send_message(socket_, m);
    shown_ = false;
    dirty_ = {};
  }

  int socket_;
  std::uint8_t* shared_ = nullptr;
  std::array<std::uint8_t, kChannelBytes> picture_{};  // what this program shows
  PixelRect dirty_;     // changed since the last frame sent
  bool shown_ = true;   // the launcher has shown the last frame: the picture is ours
  bool gone_ = false;   // the launcher went away
};

}  // namespace

std::unique_ptr<Display> make_channel_display(int fd) { return std::make_unique<ChannelDisplay>(fd); }

}  // namespace korvelin
