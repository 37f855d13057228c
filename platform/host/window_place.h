// Where the window system has put a window: its place and size on the screen, which SDL's
// own idea of them may not be (on an X session without a window manager nobody honours a
// full-screen request, and SDL believes it all the same).
//
// Depends on: SDL2 (the window's handle), Xlib.
#pragma once

#include <optional>

struct SDL_Window;

namespace korvelin {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The window's place and size as the X server has them; nullopt on any other window system.
std::optional<ScreenRect> x11_window_place(SDL_Window* window);
// Whether a window manager says it runs on the window's X screen (_NET_SUPPORTING_WM_CHECK);
// false on any other window system.
bool x11_window_manager(SDL_Window* window);

}  // namespace korvelin
