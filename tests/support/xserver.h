// An Xvfb server of a test program's own, for the tests of windows.
#pragma once

#include <sys/types.h>

#include <string>

namespace korvelin::test {

inline constexpr int kScreenW = 1280, kScreenH = 1024;

// An Xvfb server of our own for this test program, with a black root window; it must not
// reset when its last client leaves, or the next test could not connect for a moment.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // Empty on success, otherwise why not; skipped says the server is not installed. depth:
  // bits a pixel of the screen.
  std::string start(bool* skipped, int width = kScreenW, int height = kScreenH, int depth = 24);
  // A window manager (openbox) on the server, as on a desktop, until the server ends; empty
  // once it manages the screen, otherwise why not; skipped says it is not installed.
  std::string start_window_manager(bool* skipped);
  ~XServer();
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1, manager_ = -1;
  std::string display_;
};

}  // namespace korvelin::test
