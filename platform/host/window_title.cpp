// The window's name: the package's, with the figure's name while a figure program runs.
//
// Depends on: display.h.
#include "platform/host/display.h"

namespace korvelin {

std::string window_title(std::string_view program) {
  std::string title = "Корвелин";
  if (program == "hexa") title += " — куб";
  else if (program == "pyra") title += " — тетраэдр";
  return title;
}

}  // namespace korvelin
