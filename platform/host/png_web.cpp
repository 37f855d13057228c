// Screenshots in the page: there are no files, so a screenshot (the host's Ctrl+F5) is handed
// to the page, which offers it as a download of a paletted PNG under the file's own name
// (web/png.js). The page's options ask for no other screenshots.
//
// Depends on: emscripten, graphics/palette.h, web/png.js (the page's download).
#include <emscripten.h>

#include "platform/graphics/palette.h"
#include "platform/host/png.h"

EM_JS(void, korvelin_page_download_png,
      (const char* name, const std::uint8_t* pixels, int width, int height, const std::uint32_t* palette), {
        Module.page.downloadPng(UTF8ToString(name), HEAPU8.slice(pixels, pixels + width * height), width, height,
                                HEAPU32.slice(palette >> 2, (palette >> 2) + 16));
      });

namespace korvelin {

bool write_png(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
               std::string* error) {
  const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width <= 0 || height <= 0 || pixels.size() != area) {
    if (error) *error = "the picture's size does not match its pixels";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  korvelin_page_download_png(name.c_str(), pixels.data(), width, height, kVgaPalette.data());
  return true;
}

// A download never replaces a file: the browser numbers a name that is taken itself.
bool write_new_png(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                   std::string* error) {
  return write_png(path, pixels, width, height, error);
}

bool read_png(const std::string&, std::vector<std::uint8_t>*, int*, int*) { return false; }

}  // namespace korvelin
