// Code page 866 <-> UTF-8. The lower half is ASCII; the upper half is the table below
// (Cyrillic letters, box drawing, a few signs). The arrows → and ←, which the code page
// lacks, take the places the PC's own font gave them among the control codes, 1Ah and
// 1Bh. Pure functions, no state.
//
// Depends on: nothing beyond the standard library.
#include "platform/graphics/cp866.h"

#include <array>
#include <cstdint>

namespace korvelin {
namespace {

// The Unicode code point of each byte 80h-FFh.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};

constexpr char kReplacement = '?';

constexpr unsigned char kRightArrow = 0x1A, kLeftArrow = 0x1B;
constexpr char32_t kRightArrowPoint = 0x2192, kLeftArrowPoint = 0x2190;

char cp866_from_code_point(char32_t cp) {
  if (cp == kRightArrowPoint) return static_cast<char>(kRightArrow);
  if (cp == kLeftArrowPoint) return static_cast<char>(kLeftArrow);
  if (cp < 0x80) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == cp) return static_cast<char>(0x80 + i);
  }
  return kReplacement;
}

// The shape of a UTF-8 sequence by its lead byte; length 0 for a byte that cannot lead.
struct Sequence {
  std::size_t length;
  std::uint8_t lead_mask;
  char32_t min_code_point;  // smaller values are overlong forms
};

Sequence sequence_of(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0x7F, 0};
  if ((lead & 0xE0) == 0xC0) return {2, 0x1F, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, 0x0F, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, 0x07, 0x10000};
  return {0, 0, 0};
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t unicode_from_cp866(unsigned char code) {
  if (code == kRightArrow) return kRightArrowPoint;
  if (code == kLeftArrow) return kLeftArrowPoint;
  return code < 0x80 ? char32_t{code} : char32_t{kUpperHalf[code - 0x80]};
}

std::string cp866_from_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const Sequence seq = sequence_of(lead);
    if (seq.length == 0) {  // a stray continuation byte or an invalid lead byte
      out += kReplacement;
      ++i;
      continue;
    }
    char32_t cp = lead & seq.lead_mask;
    std::size_t n = 1;
    for (; n < seq.length && i + n < utf8.size(); ++n) {
      const auto next = static_cast<std::uint8_t>(utf8[i + n]);
      if ((next & 0xC0) != 0x80) break;
      cp = (cp << 6) | (next & 0x3F);
    }
    const bool whole = n == seq.length && cp >= seq.min_code_point;
    out += whole ? cp866_from_code_point(cp) : kReplacement;  // one '?' per bad sequence
    i += n;
  }
  return out;
}

std::string utf8_from_cp866(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (const char c : cp866) {
    append_utf8(out, unicode_from_cp866(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace korvelin
