// The page writes no files: screenshots are for the command line (the page's frame() gives
// the picture instead). The page's options cannot ask for them; this says so if reached.
#include "platform/host/png.h"

namespace korvelin {

bool write_png(const std::string&, std::span<const std::uint8_t>, int, int, std::string* error) {
  if (error) *error = "screenshots are not written in the page";
  return false;
}

bool write_new_png(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                   std::string* error) {
  return write_png(path, pixels, width, height, error);
}

bool read_png(const std::string&, std::vector<std::uint8_t>*, int*, int*) { return false; }

}  // namespace korvelin
