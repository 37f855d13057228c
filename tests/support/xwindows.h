// What an X server shows of the package's windows, looked at from a test: the top-level
// windows of class "korvelin" (in a window manager's frame too), their place, state and
// name, and the picture in them, sampled every few milliseconds while a program runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvelin::test {

struct WindowLook {
  unsigned long id = 0;
  int x = 0, y = 0, w = 0, h = 0;  // on the screen
  bool viewable = false;
  bool fullscreen = false;           // _NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN
  std::string title;                 // _NET_WM_NAME (UTF-8)
  std::string wm_class;              // "name.class" of WM_CLASS
  std::vector<std::uint32_t> pixels; // 0xRRGGBB, w x h, when asked for
};

// The package's top-level windows now (class "korvelin"), with their pixels if asked.
std::vector<WindowLook> korvelin_windows(const std::string& display, bool with_pixels);

// Whether a window manager manages the screen: it says so (_NET_SUPPORTING_WM_CHECK) and
// maps a window of ours when asked (its start, fonts and all, is over).
bool window_manager_running(const std::string& display);

// The X screen's pixels in a rectangle, as 0xRRGGBB; empty when the server cannot be read.
std::vector<std::uint32_t> screen_pixels(const std::string& display, int x, int y, int w, int h);

// A key pressed and let go in the window, as the X server sends them to the client; with a
// modifier (Control_L, Alt_L, Shift_L; 0 for none) held down around it.
void type_key(const std::string& display, unsigned long window, unsigned long keysym, unsigned long modifier = 0);

// A chord typed through XTest as on a keyboard: the keys of the X server's own keymap for the
// keysyms, pressed in order and let go in reverse, so that the server and its keymap decide
// what reaches the window (a chord the server takes for itself never does). The pointer is
// put in the window and the window given the focus first.
void xtest_chord(const std::string& display, unsigned long window, const std::vector<unsigned long>& keysyms);

// Asks the X server to give the window that size, as another program could.
void resize_window(const std::string& display, unsigned long window, int w, int h);

// The width and height of the first icon in the window's _NET_WM_ICON, or {0, 0}.
std::pair<int, int> icon_size(const std::string& display, unsigned long window);

struct WindowSample {
  long ms = 0;                      // since the watch started
  std::vector<WindowLook> windows;  // the package's windows at that moment
};

// Samples the package's windows every period_ms on a thread of its own until stopped.
class WindowWatch {
 public:
  WindowWatch(std::string display, int period_ms, bool with_pixels);
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  ~WindowWatch();
  std::vector<WindowSample> stop();

 private:
  std::atomic<bool> done_{false};
  std::vector<WindowSample> samples_;
  std::thread thread_;
};

}  // namespace korvelin::test
