// Screenshots: the framebuffer as a paletted PNG in the VGA colours.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvelin {

// Writes width x height palette indexes (0-15) to path, through a temporary name renamed at
// the end, so that no half-written file is left. False with a one-line reason on failure.
bool write_png(const std::string& path, std::span<const std::uint8_t> pixels, int width,
               int height, std::string* error);

// The same, but never replacing a file: when path is taken the picture goes to the next
// numbered name (see place_new_file).
bool write_new_png(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                   int height, std::string* error);

// Reads a PNG written by write_png back into palette indexes (for tests). False on failure.
bool read_png(const std::string& path, std::vector<std::uint8_t>* pixels, int* width,
              int* height);

}  // namespace korvelin
