// Recording: an animated GIF of a program run in the 16 VGA colours, each frame only the
// rectangle that changed, frame delays from machine time, so that a recording made under
// the virtual clock plays at the real pace.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct GifFileType;

namespace korvelin {

class GifRecorder {
 public:
  GifRecorder() = default;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  ~GifRecorder();  // an unfinished recording is finished at the last frame's time

  // Starts writing path through a temporary name (a closed recorder can start another
  // recording); false with a one-line reason.
  bool open(const std::string& path, int width, int height, std::string* error);
  bool is_open() const { return gif_ != nullptr; }
  // The screen as it is from machine time ms on.
  void frame(std::span<const std::uint8_t> pixels, long ms);
  // Ends the recording at machine time ms and gives the file its name.
  void close(long ms);

 private:
  void write_pending(long until_ms);

  GifFileType* gif_ = nullptr;
  std::string path_, temp_path_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> shown_;    // the picture as the written frames leave it
  std::vector<std::uint8_t> pending_;  // the picture not yet written, shown from pending_ms_
  long pending_ms_ = 0;
  long written_cs_ = 0;                // centiseconds of frames written so far
  bool have_pending_ = false;
  bool any_written_ = false;
};

}  // namespace korvelin
