// key-latency: how long a key typed into the package's window takes to change the picture on
// the X server. Finds the one window of class "korvelin", then N times: reads its picture,
// sends a key press and release (as the X server sends them to the client), and reads the
// picture every millisecond until it differs. Prints the median and the largest.
//   key-latency DISPLAY KEYSYM_NAME [N]     e.g. key-latency :7 Right 20
// Run it against a lesson whose screen stands still between keys (tools/key-latency).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xwindows.h"

#include <X11/Xlib.h>  // last: its macros would upset the other headers

namespace {

using Clock = std::chrono::steady_clock;

void send_key(const std::string& display, unsigned long window, KeySym sym) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return;
  for (int type : {KeyPress, KeyRelease}) {
    XEvent ev{};
    ev.xkey.type = type;
    ev.xkey.display = xd;
    ev.xkey.window = window;
    ev.xkey.root = DefaultRootWindow(xd);
    ev.xkey.keycode = XKeysymToKeycode(xd, sym);
    ev.xkey.same_screen = True;
    XSendEvent(xd, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
  }
  XCloseDisplay(xd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: key-latency DISPLAY KEYSYM_NAME [N]\n");
    return 2;
  }
  const std::string display = argv[1];
  const KeySym sym = XStringToKeysym(argv[2]);
  const int n = argc == 4 ? std::atoi(argv[3]) : 20;
  if (sym == NoSymbol || n <= 0) {
    std::fprintf(stderr, "key-latency: no such key %s, or no count\n", argv[2]);
    return 2;
  }
  using korvelin::test::korvelin_windows;
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    const auto before = korvelin_windows(display, true);
    if (before.size() != 1) {
      std::fprintf(stderr, "key-latency: %zu windows of the package on %s, not one\n", before.size(), display.c_str());
      return 1;
    }
    const auto sent = Clock::now();
    send_key(display, before[0].id, sym);
    for (;;) {
      const auto now = korvelin_windows(display, true);
      if (now.size() == 1 && now[0].pixels != before[0].pixels) break;
      if (Clock::now() - sent > std::chrono::seconds(1)) {
        std::fprintf(stderr, "key-latency: the picture did not change within 1 s of key %d\n", i + 1);
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::sort(ms.begin(), ms.end());
  const double median = n % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
  std::printf("key to picture: median %.1f ms, largest %.1f ms of %d keys\n", median, ms.back(), n);
  return 0;
}
