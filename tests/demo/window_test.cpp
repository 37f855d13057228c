// The launcher in a window under a private Xvfb: its window is hidden while a child runs,
// and the close button of the child's window ends the child and the launcher too.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/xserver.h"

#include <X11/Xlib.h>  // last: its macros (None, Bool, Status) would upset the other headers

namespace korvelin {
namespace {

// The top-level window with this title, or 0.
Window window_named(::Display* xd, const std::string& title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(xd, DefaultRootWindow(xd), &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) {
      char* name = nullptr;
      if (XFetchName(xd, children[i], &name) && name) {
        if (title == name) found = children[i];
        XFree(name);
      }
    }
    if (children) XFree(children);
  }
  return found;
}

// Windows come and go while the test looks at them (SDL may make a window anew as it sets
// up its renderer); an error about one that has just gone is no failure of the test.
int ignore_x_error(::Display*, XErrorEvent*) { return 0; }

bool viewable(::Display* xd, Window w) {
  XWindowAttributes a;
  return w && XGetWindowAttributes(xd, w, &a) && a.map_state == IsViewable;
}

// What the window manager's close button sends.
void press_close_button(::Display* xd, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(xd, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(xd, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(xd, w, False, NoEventMask, &ev);
  XFlush(xd);
}

TEST(LauncherWindow, ClosingTheChildsWindowEndsTheChildAndTheLauncher) {
  // Declared before the server, so that should the launcher go on, the server's end ends
  // it (its X connection breaks) before the wait for it at the end of the test.
  std::future<test::RunResult> launcher;
  test::XServer server;
  bool skipped = false;
  const std::string problem = server.start(&skipped);
  if (skipped) GTEST_SKIP() << "Xvfb is not installed (tools/setup installs it): " << problem;
  ASSERT_EQ(problem, "");
  // hexa opens its exit box at 1 s and then waits for a key in its window for as long as
  // it takes; the title and introduction pass at once under the virtual clock.
  launcher = std::async(std::launch::async, [&] {
    // What the X and D-Bus libraries under SDL keep at exit is not ours, and in the
    // sanitizer build the leak check would turn the child's status into its own.
    return test::run(test::bin("demo"), {"--fast", "--keys", "hexa@1000:ctrl+c"},
                     {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11",
                      "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                      "ASAN_OPTIONS=detect_leaks=0"});
  });
  XSetErrorHandler(ignore_x_error);
  ::Display* xd = XOpenDisplay(server.display().c_str());
  ASSERT_NE(xd, nullptr);
  // Press the close button of hexa's window until the launcher has ended: the window SDL
  // first shows may be replaced by another as its renderer starts.
  bool hexa_seen = false, demo_hidden = true;
  for (int i = 0; i < 200 && launcher.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready; ++i) {
    if (Window w = window_named(xd, "hexa"); viewable(xd, w)) {
      hexa_seen = true;
      demo_hidden = demo_hidden && !viewable(xd, window_named(xd, "demo"));
      press_close_button(xd, w);
    }
  }
  XCloseDisplay(xd);
  EXPECT_TRUE(hexa_seen) << "hexa's window never showed";
  EXPECT_TRUE(demo_hidden) << "the launcher's window is hidden while hexa runs";
  ASSERT_EQ(launcher.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "the launcher went on";
  const test::RunResult r = launcher.get();
  EXPECT_EQ(r.status, 1) << r.err;
}

}  // namespace
}  // namespace korvelin
