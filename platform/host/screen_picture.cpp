// The text screen centred in the 640x480 frame.
#include "platform/host/screen_picture.h"

#include <algorithm>

namespace korvelin {

void text_frame(const TextScreen& text, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  render_text_screen(text, std::span<std::uint8_t, kTextWidth * kTextHeight>(
                               out.subspan(static_cast<std::size_t>(kTextTop * kScreenWidth), kTextWidth * kTextHeight)));
}

}  // namespace korvelin
