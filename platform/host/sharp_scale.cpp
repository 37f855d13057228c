// Sharp scaling: the taps of each output column and row, and the blend; at the picture's
// own size, row copies.
#include "platform/host/sharp_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvelin {

namespace {

std::uint32_t blend(std::uint32_t p, std::uint32_t q, int weight) {
  if (weight == 0 || p == q) return p;
  std::uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((q >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>((a * (256 - weight) + b * weight + 128) >> 8) << shift;
  }
  return out;
}

}  // namespace

PixelRect fit_four_by_three(int w, int h) {
  if (w <= 0 || h <= 0) return {};
  int fw = w, fh = h;
  if (w * 3 >= h * 4) fw = h * 4 / 3;
  else fh = w * 3 / 4;
  return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

// Output pixel i's centre, in the blown-up picture of src * factor pixels, falls between two
// of its pixels; their source pixels and the share of the second are the tap.
std::vector<SharpScaler::Tap> SharpScaler::taps(int src, int dst, int factor) {
  std::vector<Tap> out(static_cast<std::size_t>(dst));
  const int big = src * factor;
  for (int i = 0; i < dst; ++i) {
    const double u = std::clamp((i + 0.5) * big / dst - 0.5, 0.0, big - 1.0);
    const int u0 = static_cast<int>(std::floor(u));
    const int u1 = std::min(u0 + 1, big - 1);
    Tap& t = out[static_cast<std::size_t>(i)];
    t.a = u0 / factor;
    t.b = u1 / factor;
    t.weight = t.a == t.b ? 0 : static_cast<int>(std::lround((u - u0) * 256));
    if (t.weight == 256) t.a = t.b;
    if (t.weight == 256 || t.a == t.b) t.weight = 0;
  }
  return out;
}

void SharpScaler::resize(int src_w, int src_h, int dst_w, int dst_h) {
  src_w_ = src_w;
  src_h_ = src_h;
  factor_ = std::max({1, (dst_w + src_w - 1) / src_w, (dst_h + src_h - 1) / src_h});
  same_size_ = dst_w == src_w && dst_h == src_h;
  columns_ = taps(src_w, dst_w, factor_);
  rows_ = taps(src_h, dst_h, factor_);
}

PixelRect SharpScaler::scale(const std::uint32_t* src, PixelRect changed, std::uint32_t* dst, int dst_pitch) const {
  // The output span whose taps touch [first, first + n) of the source; taps only grow.
  auto span = [](const std::vector<Tap>& taps, int first, int n) {
    int lo = 0, hi = static_cast<int>(taps.size());
    while (lo < hi && taps[static_cast<std::size_t>(lo)].b < first) ++lo;
    while (hi > lo && taps[static_cast<std::size_t>(hi - 1)].a >= first + n) --hi;
    return std::pair{lo, hi - lo};
  };
  if (changed.empty()) return {};
  if (same_size_) {
    // What the taps give at this size, a row copied at a time (of the part within the picture).
    const int x0 = std::max(changed.x, 0), x1 = std::min(changed.x + changed.w, src_w_);
    const int y0 = std::max(changed.y, 0), y1 = std::min(changed.y + changed.h, src_h_);
    if (x0 >= x1 || y0 >= y1) return {};
    for (int y = y0; y < y1; ++y)
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dst_pitch + x0, src + static_cast<std::ptrdiff_t>(y) * src_w_ + x0,
                  static_cast<std::size_t>(x1 - x0) * sizeof *src);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  const auto [ox, ow] = span(columns_, changed.x, changed.w);
  const auto [oy, oh] = span(rows_, changed.y, changed.h);
  for (int y = oy; y < oy + oh; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y)];
    const std::uint32_t* top = src + static_cast<std::ptrdiff_t>(r.a) * src_w_;
    const std::uint32_t* bottom = src + static_cast<std::ptrdiff_t>(r.b) * src_w_;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
    for (int x = ox; x < ox + ow; ++x) {
      const Tap& c = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t upper = blend(top[c.a], top[c.b], c.weight);
      out[x] = r.weight == 0 ? upper : blend(upper, blend(bottom[c.a], bottom[c.b], c.weight), r.weight);
    }
  }
  return {ox, oy, ow, oh};
}

}  // namespace korvelin
