// The "x,y,w,h" text in which a launcher hands its window's place and size to its child.
//
// Depends on: nothing but the standard library.
#include <charconv>

#include "platform/host/display.h"

namespace korvelin {

bool parse_window_geometry(std::string_view text, WindowGeometry* out) {
  int v[4] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return false;
      ++p;
    }
    auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc()) return false;
    p = next;
  }
  if (p != end || v[2] <= 0 || v[3] <= 0) return false;
  *out = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace korvelin
