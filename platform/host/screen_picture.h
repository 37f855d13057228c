// The text screen as a picture of palette indexes: 640x400 as a PC shows it, and the same
// centred in the 640x480 frame that windows and recordings show.
//
// Depends on: text_raster.h (the text screen's picture), graphics/graphics.h (the screen's size).
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/textscreen.h"
#include "platform/graphics/graphics.h"
#include "platform/host/text_raster.h"

namespace korvelin {

inline constexpr int kTextTop = (kScreenHeight - kTextHeight) / 2;

// out: kScreenWidth * kScreenHeight indexes, black above and below the text screen.
void text_frame(const TextScreen& text, std::span<std::uint8_t> out);

}  // namespace korvelin
