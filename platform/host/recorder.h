// Recording: an animated GIF of a program run in the 16 VGA colours, each frame only the
// rectangle that changed, frame delays from machine time, so that a recording made under
// the virtual clock plays at the real pace.
#pragma once

#include <cstdint>
#include <optional>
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
  // Ends the recording at machine time ms and gives the file its name, or the next numbered
  // one when that is taken (place_new_file). False with a one-line reason.
  bool close(long ms, std::string* error);

 private:
  // One frame: the rectangle it holds, its rows, how long it shows.
  struct Frame {
    int left, top, width, height;
    long delay_cs;
    std::vector<std::uint8_t> rows;
  };
  // The pending picture as a frame up to until_cs, the picture its frames then show.
  Frame take_pending(long until_cs);
  void hold(Frame f);  // writes the frame held so far and holds f
  void put(Frame& f);

  GifFileType* gif_ = nullptr;
  std::string path_, temp_path_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> shown_;    // the picture as the written frames leave it
  std::vector<std::uint8_t> pending_;  // the picture not yet written, shown from pending_ms_
  long pending_ms_ = 0;
  long counted_cs_ = 0;                // centiseconds of the frames taken so far
  std::optional<Frame> held_;          // the last frame taken, not yet written
  bool have_pending_ = false;
  bool any_written_ = false;
};

}  // namespace korvelin
