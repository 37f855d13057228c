/*
 * Reads from an X server what windows of class "korvelin" show, and sends keys, focus and sizes to
 * a window given by its id. Each public function opens a display connection of its own and closes
 * it before returning, so calls share nothing in Xlib but the process-wide error handler. look()
 * gathers the snapshots, once for korvelin_windows and again and again on the thread of
 * WindowWatch; the id it records is the one the functions taking a window expect. The watch's
 * samples may be read only through stop(), which joins the thread first.
 */
#include "tests/support/xwindows.h"

#include <chrono>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace korvelin::test {

namespace {

// Windows come and go while a test looks at them; an error about one that has just gone
// is no failure of the test.
int ignore_x_error(::Display*, XErrorEvent*) { return 0; }

// Reads at most 64 atoms; a property that is missing or of another type gives an empty list.
std::vector<Atom> atoms_of(::Display* xd, Window w, const char* property) {
  std::vector<Atom> out;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(xd, w, XInternAtom(xd, property, False), 0, 64, False, XA_ATOM, &type, &format, &n,
                         &left, &data) == Success && data) {
    // Xlib hands items of format 32 over as longs, whatever the size of a long, and Atom is an
    // unsigned long, so the cast steps through them correctly.
    if (format == 32) out.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + n);
    XFree(data);
  }
  return out;
}

// The length of 1024 counts 32-bit units, so a text is cut after 4096 bytes.
std::string utf8_property(::Display* xd, Window w, const char* property) {
  std::string out;
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(xd, w, XInternAtom(xd, property, False), 0, 1024, False,
                         XInternAtom(xd, "UTF8_STRING", False), &type, &format, &n, &left, &data) == Success && data) {
    if (format == 8) out.assign(reinterpret_cast<char*>(data), n);
    XFree(data);
  }
  return out;
}

// Row by row from the top, so pixel (i, j) is at j * width + i. The result is empty when the
// server refuses the image, as for a window that has just gone.
std::vector<std::uint32_t> pixels_of(::Display* xd, Window w, int width, int height) {
  std::vector<std::uint32_t> out;
  XImage* img = XGetImage(xd, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!img) return out;
  out.reserve(static_cast<std::size_t>(width * height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint32_t>(XGetPixel(img, i, j) & 0xFFFFFF));
  XDestroyImage(img);
  return out;
}

// The windows under w, and under them once more: a window manager's frame holds the client.
std::vector<Window> two_levels_under(::Display* xd, Window w) {
  std::vector<Window> out;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  // A zero return means that w no longer exists.
  if (!XQueryTree(xd, w, &root, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    out.push_back(children[i]);
    Window* inner = nullptr;
    unsigned m = 0;
    // A child that went away meanwhile stays in the list; look() drops it when its class cannot be
    // read.
    if (!XQueryTree(xd, children[i], &root, &parent, &inner, &m)) continue;
    // A window without children gives a null inner and m = 0, which inserts nothing.
    out.insert(out.end(), inner, inner + m);
    if (inner) XFree(inner);
  }
  if (children) XFree(children);
  return out;
}

// Any window may vanish between two requests, so the steps that can fail on that skip the window
// instead of ending the snapshot.
std::vector<WindowLook> look(::Display* xd, bool with_pixels) {
  std::vector<WindowLook> out;
  const Window root = DefaultRootWindow(xd);
  const std::vector<Window> children = two_levels_under(xd, root);
  for (std::size_t i = 0; i < children.size(); ++i) {
    XClassHint hint{};
    // Windows without WM_CLASS are passed over here.
    if (!XGetClassHint(xd, children[i], &hint)) continue;
    WindowLook l;
    l.wm_class = std::string(hint.res_name ? hint.res_name : "") + "." + (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    // The search covers both halves of "name.class", so "demo.korvelin" is kept as well as
    // "korvelin.Demo".
    if (l.wm_class.find("korvelin") == std::string::npos) continue;
    XWindowAttributes a;
    if (!XGetWindowAttributes(xd, children[i], &a)) continue;
    l.id = children[i];
    Window child = 0;
    // The x and y in the attributes are relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) gives its place on the screen: a client at (4,
    // 20) in a borderless frame at (100, 50) comes out at (104, 70).
    XTranslateCoordinates(xd, children[i], root, 0, 0, &l.x, &l.y, &child);
    l.w = a.width;
    l.h = a.height;
    l.viewable = a.map_state == IsViewable;
    const Atom full = XInternAtom(xd, "_NET_WM_STATE_FULLSCREEN", False);
    for (Atom s : atoms_of(xd, children[i], "_NET_WM_STATE")) l.fullscreen |= s == full;
    l.title = utf8_property(xd, children[i], "_NET_WM_NAME");
    // The server gives no image of a window that is not viewable, so pixels stay empty for those.
    if (with_pixels && l.viewable) l.pixels = pixels_of(xd, children[i], l.w, l.h);
    out.push_back(std::move(l));
  }
  return out;
}

// The window named by a WINDOW property of w, or 0.
Window window_property(::Display* xd, Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  Window out = 0;
  if (XGetWindowProperty(xd, w, XInternAtom(xd, name, False), 0, 1, False, XA_WINDOW, &type, &format, &n, &left,
                         &data) == Success && data) {
    // A property of another type comes back with n = 0, which leaves the result 0.
    if (format == 32 && n == 1) out = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return out;
}

}  // namespace

std::vector<WindowLook> korvelin_windows(const std::string& display, bool with_pixels) {
  // Xlib's default handler ends the process on an error, so this must be in place before the first
  // request about a window that may be gone.
  XSetErrorHandler(ignore_x_error);
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return {};
  std::vector<WindowLook> out = look(xd, with_pixels);
  XCloseDisplay(xd);
  return out;
}

bool window_manager_running(const std::string& display) {
  XSetErrorHandler(ignore_x_error);
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return false;
  const Window check = window_property(xd, DefaultRootWindow(xd), "_NET_SUPPORTING_WM_CHECK");
  // The window named by the root must name itself too, so an id left behind by a manager that has
  // ended does not count. Without the test for 0, a failed read would compare equal to another
  // failed read.
  bool running = check != 0 && window_property(xd, check, "_NET_SUPPORTING_WM_CHECK") == check;
  if (running) {
    // A manager receives the mapping of a top-level window as a request, so the probe becomes
    // viewable only once the manager is handling requests.
    const Window probe = XCreateSimpleWindow(xd, DefaultRootWindow(xd), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(xd, probe);
    XSync(xd, False);
    XWindowAttributes a{};
    running = false;
    // Up to 100 tries 10 ms apart, so about a second before the answer is no.
    for (int i = 0; i < 100 && !running; ++i) {
      running = XGetWindowAttributes(xd, probe, &a) && a.map_state == IsViewable;
      if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(xd, probe);
    XSync(xd, False);
  }
  XCloseDisplay(xd);
  return running;
}

// Reads the root window, so the picture includes what the windows on the screen show there.
std::vector<std::uint32_t> screen_pixels(const std::string& display, int x, int y, int w, int h) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return {};
  std::vector<std::uint32_t> out;
  XImage* img = XGetImage(xd, DefaultRootWindow(xd), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          AllPlanes, ZPixmap);
  if (img) {
    out.reserve(static_cast<std::size_t>(w * h));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(static_cast<std::uint32_t>(XGetPixel(img, i, j) & 0xFFFFFF));
    XDestroyImage(img);
  }
  XCloseDisplay(xd);
  return out;
}

std::pair<int, int> icon_size(const std::string& display, unsigned long window) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return {0, 0};
  std::pair<int, int> size{0, 0};
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  // The property starts with the width and height of the first icon, so two items are enough and
  // the image data is not fetched.
  if (XGetWindowProperty(xd, window, XInternAtom(xd, "_NET_WM_ICON", False), 0, 2, False, XA_CARDINAL, &type,
                         &format, &n, &left, &data) == Success && data) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
    if (format == 32 && n == 2) size = {static_cast<int>(v[0]), static_cast<int>(v[1])};
    XFree(data);
  }
  XCloseDisplay(xd);
  return size;
}

WindowWatch::WindowWatch(std::string display, int period_ms, bool with_pixels) {
  // The thread uses this object's members, so the object must stay in place until stop() has
  // joined it. The connection is opened, used and closed on this thread alone.
  thread_ = std::thread([this, display = std::move(display), period_ms, with_pixels] {
    XSetErrorHandler(ignore_x_error);
    ::Display* xd = XOpenDisplay(display.c_str());
    // Without a connection the thread ends at once and stop() returns no samples.
    if (!xd) return;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (!done_) {
      WindowSample s;
      // Taken before look(), so it marks the start of a sample, not its end.
      s.ms = static_cast<long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
      s.windows = look(xd, with_pixels);
      samples_.push_back(std::move(s));
      // Counted from the last due time, not from now, so the time look() takes does not add up:
      // with a period of 10 ms and looks of 4 ms, samples start near 0, 10 and 20, not 0, 14 and
      // 28.
      next += std::chrono::milliseconds(period_ms);
      std::this_thread::sleep_until(next);
    }
    XCloseDisplay(xd);
  });
}

// Destroying a std::thread that is still joinable would terminate the program.
WindowWatch::~WindowWatch() { stop(); }

std::vector<WindowSample> WindowWatch::stop() {
  done_ = true;
  // samples_ has no lock, so it may be touched only after the join, which can wait for a running
  // look and the rest of a period. The test lets the destructor call stop() again after a caller
  // has.
  if (thread_.joinable()) thread_.join();
  return std::move(samples_);
}

void type_key(const std::string& display, unsigned long window, unsigned long keysym, unsigned long modifier) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return;
  const unsigned state = modifier == XK_Control_L || modifier == XK_Control_R ? ControlMask
                         : modifier == XK_Alt_L || modifier == XK_Alt_R       ? Mod1Mask
                         : modifier == XK_Shift_L || modifier == XK_Shift_R   ? ShiftMask
                                                                              : 0;
  auto send = [&](unsigned long sym, int type, unsigned held) {
    XEvent ev{};
    ev.xkey.type = type;
    ev.xkey.display = xd;
    ev.xkey.window = window;
    ev.xkey.root = DefaultRootWindow(xd);
    ev.xkey.keycode = XKeysymToKeycode(xd, sym);
    ev.xkey.state = held;
    ev.xkey.same_screen = True;
    XSendEvent(xd, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &ev);
  };
  // An event's state holds the modifiers down just before it, so the modifier's own press carries
  // 0 while its release carries its mask.
  if (modifier) send(modifier, KeyPress, 0);
  send(keysym, KeyPress, state);
  send(keysym, KeyRelease, state);
  if (modifier) send(modifier, KeyRelease, state);
  // Closing the display also sends the events still buffered.
  XCloseDisplay(xd);
}

void xtest_chord(const std::string& display, unsigned long window, const std::vector<unsigned long>& keysyms) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return;
  XSetErrorHandler(ignore_x_error);
  XWindowAttributes a;
  if (XGetWindowAttributes(xd, window, &a)) {
    XWarpPointer(xd, 0, window, 0, 0, 0, 0, a.width / 2, a.height / 2);
    // Focusing a window that is not viewable is an X error, which the handler set above ignores.
    XSetInputFocus(xd, window, RevertToParent, CurrentTime);
  }
  std::vector<KeyCode> codes;
  for (unsigned long sym : keysyms) codes.push_back(XKeysymToKeycode(xd, sym));
  for (KeyCode c : codes) XTestFakeKeyEvent(xd, c, True, CurrentTime);
  for (auto c = codes.rbegin(); c != codes.rend(); ++c) XTestFakeKeyEvent(xd, *c, False, CurrentTime);
  // The server has handled the keys when this returns; the client may not have read them yet.
  XSync(xd, False);
  XCloseDisplay(xd);
}

void resize_window(const std::string& display, unsigned long window, int w, int h) {
  ::Display* xd = XOpenDisplay(display.c_str());
  if (!xd) return;
  XResizeWindow(xd, window, static_cast<unsigned>(w), static_cast<unsigned>(h));
  // The request has reached the server by now, but a window manager may still apply it later or
  // alter it.
  XSync(xd, False);
  XCloseDisplay(xd);
}

}  // namespace korvelin::test
