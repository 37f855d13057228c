// The GIF recorder, on giflib.
//
// Frames come at every wait with the screen as it then is. A GIF frame lasts whole
// centiseconds and players stretch very short ones, so a picture that lasts less than two
// centiseconds is not written: the next one replaces it. Delays are rounded on the running
// total, so the whole recording lasts the run's machine time to within half a centisecond.
// Each frame is written one frame late, so that a last picture of less than a centisecond
// can take its centisecond from the one before.
#include "platform/host/recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/graphics/palette.h"
#include "platform/host/changed_rect.h"
#include "platform/host/output_files.h"

namespace korvelin {

namespace {
constexpr long kMinFrameMs = 20;
// Machine time in whole centiseconds, the GIF's unit, to the nearest.
long centiseconds(long ms) { return (ms + 5) / 10; }
}

GifRecorder::~GifRecorder() {
  if (!gif_) return;
  std::string error;  // nobody left to tell
  close(have_pending_ ? pending_ms_ + kMinFrameMs : pending_ms_, &error);
}

bool GifRecorder::open(const std::string& path, int width, int height, std::string* error) {
  path_ = path;
  temp_path_ = path + ".part" + std::to_string(::getpid());
  width_ = width;
  height_ = height;
  int err = 0;
  const int fd = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = "cannot write " + temp_path_ + ": " + std::strerror(errno);
    return false;
  }
  gif_ = EGifOpenFileHandle(fd, &err);
  if (!gif_) {
    ::close(fd);
    std::remove(temp_path_.c_str());
    *error = "cannot write " + temp_path_ + ": " + GifErrorString(err);
    return false;
  }
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i].Red = static_cast<GifByteType>(kVgaPalette[i] >> 16);
    colours[i].Green = static_cast<GifByteType>(kVgaPalette[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(kVgaPalette[i]);
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifSetGifVersion(gif_, true);
  bool ok = EGifPutScreenDesc(gif_, width, height, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // Loop for ever, as a picture in a lesson's slides should.
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif_, sizeof kNetscape, kNetscape) == GIF_OK &&
       EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_OK &&
       EGifPutExtensionTrailer(gif_) == GIF_OK;
  if (!ok) {
    *error = "cannot write " + temp_path_;
    EGifCloseFile(gif_, &err);
    gif_ = nullptr;
    std::remove(temp_path_.c_str());
    return false;
  }
  shown_.assign(static_cast<std::size_t>(width * height), 0xFF);  // no pixel shown yet
  // A recorder opened again after a close starts a recording of its own.
  counted_cs_ = 0;
  held_.reset();
  pending_ms_ = 0;
  have_pending_ = false;
  any_written_ = false;
  return true;
}

void GifRecorder::frame(std::span<const std::uint8_t> pixels, long ms) {
  if (!gif_) return;
  if (have_pending_ && std::memcmp(pending_.data(), pixels.data(), pending_.size()) == 0) return;
  if (have_pending_ && ms - pending_ms_ >= kMinFrameMs) hold(take_pending(centiseconds(ms)));
  if (!have_pending_) pending_ms_ = ms;  // a too-short picture keeps its start time
  pending_.assign(pixels.begin(), pixels.end());
  have_pending_ = true;
}

GifRecorder::Frame GifRecorder::take_pending(long until_cs) {
  // The rectangle that differs from what the frames so far show; where nothing does (the
  // picture came back), a one-pixel frame holds the time.
  PixelRect r = changed_rect(pending_, shown_, width_);
  if (r.empty()) r = {0, 0, 1, 1};
  Frame f{r.x, r.y, r.w, r.h, until_cs - counted_cs_, {}};
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint8_t* row = &pending_[static_cast<std::size_t>(y * width_ + r.x)];
    f.rows.insert(f.rows.end(), row, row + f.width);
    std::memcpy(&shown_[static_cast<std::size_t>(y * width_ + r.x)], row, static_cast<std::size_t>(f.width));
  }
  counted_cs_ = until_cs;
  have_pending_ = false;
  return f;
}

void GifRecorder::hold(Frame f) {
  if (held_) put(*held_);
  held_ = std::move(f);
}

void GifRecorder::put(Frame& f) {
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.DelayTime = static_cast<int>(f.delay_cs);
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext);
  EGifPutImageDesc(gif_, f.left, f.top, f.width, f.height, false, nullptr);
  for (int y = 0; y < f.height; ++y)
    EGifPutLine(gif_, &f.rows[static_cast<std::size_t>(y * f.width)], f.width);
  any_written_ = true;
}

bool GifRecorder::close(long ms, std::string* error) {
  if (!gif_) return true;
  if (have_pending_) {
    // The last picture may come at the very end (a run ended while it drew); it still shows
    // for a centisecond, taken from the frame before, so that the whole keeps the run's time.
    const long end_cs = centiseconds(ms);
    if (end_cs <= counted_cs_ && held_ && held_->delay_cs > 1) {
      --held_->delay_cs;
      --counted_cs_;
    }
    hold(take_pending(std::max(end_cs, counted_cs_ + 1)));
  }
  if (held_) put(*held_);
  held_.reset();
  int err = 0;
  const bool ok = EGifCloseFile(gif_, &err) == GIF_OK && any_written_;
  gif_ = nullptr;
  if (!ok) {
    std::remove(temp_path_.c_str());
    *error = "cannot write " + path_ + (any_written_ ? std::string(": ") + GifErrorString(err) : ": no frame");
    return false;
  }
  return place_new_file(temp_path_, path_, error);
}

}  // namespace korvelin
