// The window's place from the X server itself. A file of its own: Xlib's macros (None,
// Bool, Status) would upset the other headers.
#include "platform/host/window_place.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

namespace korvelin {

namespace {

struct XFreeDeleter {
  void operator()(unsigned char* p) const { XFree(p); }
};

bool x11_of(SDL_Window* window, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

// The window named by a property of type WINDOW on w, or 0.
::Window window_property(::Display* xd, ::Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, left = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(xd, w, XInternAtom(xd, name, False), 0, 1, False, XA_WINDOW, &type, &format,
                                     &n, &left, &data);
  const std::unique_ptr<unsigned char, XFreeDeleter> held(data);
  if (got != Success || !held || format != 32 || n != 1) return 0;
  return *reinterpret_cast<const ::Window*>(held.get());
}

}  // namespace

std::optional<ScreenRect> x11_window_place(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_of(window, &info)) return std::nullopt;
  ::Display* xd = info.info.x11.display;
  XWindowAttributes a;
  if (!XGetWindowAttributes(xd, info.info.x11.window, &a)) return std::nullopt;
  int x = 0, y = 0;
  ::Window child = 0;
  // False when the two are on different screens: then there is no place to tell.
  if (!XTranslateCoordinates(xd, info.info.x11.window, a.root, 0, 0, &x, &y, &child)) return std::nullopt;
  return ScreenRect{x, y, a.width, a.height};
}

bool x11_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!x11_of(window, &info)) return false;
  ::Display* xd = info.info.x11.display;
  // The manager's own window names itself: a property left by one that has gone does not.
  const ::Window check = window_property(xd, DefaultRootWindow(xd), "_NET_SUPPORTING_WM_CHECK");
  return check != 0 && window_property(xd, check, "_NET_SUPPORTING_WM_CHECK") == check;
}

}  // namespace korvelin
