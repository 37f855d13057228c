// Screenshots as paletted PNG files in the 16 VGA colours, through libpng's simplified
// interface (no setjmp error handling to get wrong).
//
// Depends on: libpng, graphics/palette.h, output_files.h.
#include "platform/host/png.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/graphics/palette.h"
#include "platform/host/output_files.h"

namespace korvelin {

namespace {

// Flattens the palette into the colour map libpng takes, three bytes an entry in the order red,
// green, blue. An entry 0xAA5500 at index 6 would fill bytes 18 to 20 with AA, 55, 00.
std::array<std::uint8_t, 3 * kVgaPalette.size()> rgb_palette() {
  std::array<std::uint8_t, 3 * kVgaPalette.size()> rgb{};
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    rgb[3 * i] = static_cast<std::uint8_t>(kVgaPalette[i] >> 16);
    rgb[3 * i + 1] = static_cast<std::uint8_t>(kVgaPalette[i] >> 8);
    rgb[3 * i + 2] = static_cast<std::uint8_t>(kVgaPalette[i]);
  }
  return rgb;
}

// Encodes the picture into temp; false with the reason.
bool encode_png(const std::string& temp, std::span<const std::uint8_t> pixels, int width, int height,
                std::string* why) {
  // Multiplied as size_t, so that a large picture cannot overflow int; a negative side wraps to a
  // huge value here, and the sign test below refuses it.
  const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (width <= 0 || height <= 0 || pixels.size() != area) {
    *why = "the picture's size does not match its pixels";
    return false;
  }
  // Each pixel is an index into the colour map, so a value at or past its size would name no
  // colour.
  if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p >= kVgaPalette.size(); })) {
    *why = "a pixel is not one of the 16 colours";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kVgaPalette.size();
  const auto palette = rgb_palette();
  // A row stride of 0 tells libpng that the rows are packed, width bytes each, which the area
  // check has ensured.
  if (!png_image_write_to_file(&image, temp.c_str(), 0, pixels.data(), 0, palette.data())) {
    *why = image.message;
    // The earlier failures return before a file exists, so after false a caller has nothing to
    // remove.
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// The name stays in the folder of path, so that the rename does not cross file systems; the
// process id keeps two processes writing the same path apart. In process 41, a.png gives
// a.png.tmp41.
std::string temp_name(const std::string& path) { return path + ".tmp" + std::to_string(::getpid()); }

}  // namespace

bool write_png(const std::string& path, std::span<const std::uint8_t> pixels, int width,
               int height, std::string* error) {
  const std::string temp = temp_name(path);
  std::string why;
  if (!encode_png(temp, pixels, width, height, &why)) {
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
  }
  // POSIX rename replaces an existing file in one step: a reader sees the old picture or the whole
  // new one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    if (error) *error = "cannot write " + path + ": cannot rename the finished file into place";
    return false;
  }
  return true;
}

bool write_new_png(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                   int height, std::string* error) {
  const std::string temp = temp_name(path);
  std::string why;
  if (!encode_png(temp, pixels, width, height, &why)) {
    *error = "cannot write " + path + ": " + why;
    return false;
  }
  // From here temp belongs to place_new_file, which also removes it on failure.
  return place_new_file(temp, path, error);
}

bool read_png(const std::string& path, std::vector<std::uint8_t>* pixels, int* width,
              int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set before PNG_IMAGE_SIZE, which works from the format: libpng then expands the file's palette
  // to three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Back to palette indexes; a colour that is not one of the 16 means it is not our file.
  pixels->assign(rgb.size() / 3, 0);
  for (std::size_t i = 0; i < pixels->size(); ++i) {
    const std::uint32_t c = static_cast<std::uint32_t>(rgb[3 * i]) << 16 |
                            static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    auto it = std::find(kVgaPalette.begin(), kVgaPalette.end(), c);
    // By now pixels is resized and partly filled, while width and height are untouched: the
    // results count only after true.
    if (it == kVgaPalette.end()) return false;
    (*pixels)[i] = static_cast<std::uint8_t>(it - kVgaPalette.begin());
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

}  // namespace korvelin
