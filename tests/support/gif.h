// Reads an animated GIF back for the tests: the whole picture after each frame, and how
// long each frame shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::test {

struct GifFrame {
  std::vector<std::uint8_t> picture;  // palette indexes, the whole screen after this frame
  long start_ms = 0;                  // when it begins to show
  long delay_ms = 0;                  // how long it shows
  int left = 0, top = 0, width = 0, height = 0;  // the rectangle the frame itself holds
};

struct Gif {
  int width = 0, height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<GifFrame> frames;
  long duration_ms() const { return frames.empty() ? 0 : frames.back().start_ms + frames.back().delay_ms; }
  // The picture shown at machine time ms.
  const std::vector<std::uint8_t>* at(long ms) const;
};

// False when the file is not a GIF that decodes whole.
bool read_gif(const std::string& path, Gif* out);

}  // namespace korvelin::test
