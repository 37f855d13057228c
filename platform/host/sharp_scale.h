// Sharp scaling of the picture to any size, as DOS emulators' "sharp" mode does it: each
// source pixel blown up by the next whole factor up, then one smooth (bilinear) scaling
// down to the size shown. Each output pixel blends at most two source pixels in each
// direction, and only at a block's edge, so edges stay sharp at any factor; at a whole
// factor it is plain pixel repetition, and at the picture's own size a copy. Pure
// computation: the window display uses it.
//
// Depends on: changed_rect.h (PixelRect).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/changed_rect.h"

namespace korvelin {

// The largest 4:3 rectangle in an area of w x h, centred.
PixelRect fit_four_by_three(int w, int h);

class SharpScaler {
 public:
  // A picture of src_w x src_h ARGB pixels shown at dst_w x dst_h.
  void resize(int src_w, int src_h, int dst_w, int dst_h);
  int factor() const { return factor_; }  // the whole factor of the blow-up
  // The output pixels that sample the source rectangle changed: written into dst (row
  // pitch dst_pitch pixels, the picture's top-left at dst[0]); returns that output rectangle.
  PixelRect scale(const std::uint32_t* src, PixelRect changed, std::uint32_t* dst, int dst_pitch) const;

 private:
  struct Tap {
    int a = 0, b = 0;  // the two source pixels sampled
    int weight = 0;    // of b, 0-256
  };
  static std::vector<Tap> taps(int src, int dst, int factor);

  int src_w_ = 0, src_h_ = 0;
  int factor_ = 1;
  bool same_size_ = false;  // shown at its own size: each output pixel its source pixel
  std::vector<Tap> columns_, rows_;
};

}  // namespace korvelin
