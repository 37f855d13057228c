// The window's place from the X server itself. A file of its own: Xlib's macros (None,
// Bool, Status) would upset the other headers.
#include "platform/host/window_place.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace korvelin {

std::optional<ScreenRect> x11_window_place(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  ::Display* xd = info.info.x11.display;
  XWindowAttributes a;
  if (!XGetWindowAttributes(xd, info.info.x11.window, &a)) return std::nullopt;
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(xd, info.info.x11.window, a.root, 0, 0, &x, &y, &child);
  return ScreenRect{x, y, a.width, a.height};
}

}  // namespace korvelin
