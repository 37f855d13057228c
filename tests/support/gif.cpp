/*
 * Decodes a GIF with giflib into whole-screen pictures of palette indexes on a running clock.
 * read_gif() pastes each frame's rectangle over one picture and stores a copy with its start and
 * delay; Gif::at() then finds the copy showing at a given time.
 */
#include "tests/support/gif.h"

#include <gif_lib.h>

#include <cstring>

namespace korvelin::test {

// A frame starting at 100 with a delay of 50 covers 100 to 149. Past the last frame the result is
// null; otherwise it points into frames and lasts only as long as they do.
const std::vector<std::uint8_t>* Gif::at(long ms) const {
  for (const GifFrame& f : frames)
    if (ms >= f.start_ms && ms < f.start_ms + f.delay_ms) return &f.picture;
  return nullptr;
}

bool read_gif(const std::string& path, Gif* out) {
  int err = 0;
  GifFileType* g = DGifOpenFileName(path.c_str(), &err);
  if (!g) return false;
  // A global colour map is required, as the palette is read from it. *out is still untouched when
  // this fails.
  if (DGifSlurp(g) != GIF_OK || !g->SColorMap) {
    DGifCloseFile(g, &err);
    return false;
  }
  out->width = g->SWidth;
  out->height = g->SHeight;
  out->palette.clear();
  for (int i = 0; i < g->SColorMap->ColorCount; ++i) {
    const GifColorType& c = g->SColorMap->Colors[i];
    out->palette.push_back(static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue));
  }
  // Kept across the loop, so pixels outside a frame's rectangle carry over from the frames before
  // it.
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(g->SWidth * g->SHeight), 0);
  long t = 0;
  out->frames.clear();
  for (int i = 0; i < g->ImageCount; ++i) {
    const SavedImage& im = g->SavedImages[i];
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      std::memcpy(&picture[static_cast<std::size_t>((d.Top + y) * g->SWidth + d.Left)],
                  &im.RasterBits[static_cast<std::size_t>(y * d.Width)], static_cast<std::size_t>(d.Width));
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(g, i, &gcb);
    GifFrame f;
    f.picture = picture;
    f.start_ms = t;
    // GIF delays are in hundredths of a second: 5 becomes 50 ms.
    f.delay_ms = gcb.DelayTime * 10L;
    f.left = d.Left;
    f.top = d.Top;
    f.width = d.Width;
    f.height = d.Height;
    t += f.delay_ms;
    out->frames.push_back(std::move(f));
  }
  DGifCloseFile(g, &err);
  return true;
}

}  // namespace korvelin::test
