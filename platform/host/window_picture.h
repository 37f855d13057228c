// The picture as a window shows it, before scaling: the 640x480 palette indexes shown last,
// the same as colour words, and the host's strip blended over them where it lies; what
// changed since the last picture. The window and the page display back ends share it.
//
// Depends on: changed_rect.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host/changed_rect.h"

namespace korvelin {

class WindowPicture {
 public:
  static constexpr int kWidth = 640, kHeight = 480;

  // colours: the 16 colours as the display's words, alpha (0xFF) in the top byte; the other
  // three bytes are blended alike, whatever their order.
  explicit WindowPicture(const std::array<std::uint32_t, 16>& colours);

  // Takes the next picture; returns the rectangle that changed (empty when none did).
  PixelRect take(std::span<const std::uint8_t> pixels);
  // Lays the overlay (kWidth x kHeight words in the same order, alpha 0 where the picture
  // shows through) over the picture; empty for none.
  void set_overlay(std::vector<std::uint32_t> overlay);
  bool has_overlay() const { return !overlay_.empty(); }
  // The words to show inside changed, the overlay blended in: a whole kWidth x kHeight
  // picture, valid inside that rectangle.
  const std::uint32_t* composed(PixelRect changed);
  // The palette indexes shown, row by row.
  std::span<const std::uint8_t> indexes() const { return indexes_; }

 private:
  std::array<std::uint32_t, 256> colours_;  // each byte's colour, an index by its four bits
  std::vector<std::uint8_t> indexes_;
  std::vector<std::uint32_t> words_;     // the picture in the display's words
  std::vector<std::uint32_t> overlay_;   // the strip over it; empty for none
  std::vector<std::uint32_t> composed_;  // the picture with the overlay on it
};

}  // namespace korvelin
