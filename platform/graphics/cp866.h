// Code page 866, the programs' character set: texts are written as UTF-8 in the sources and
// converted at the platform's boundary. Fonts are indexed in code page 866 order. The arrows
// → and ← are at 1Ah and 1Bh, where the PC's own font drew them.
#pragma once

#include <string>
#include <string_view>

namespace korvelin {

// Characters with no code page 866 form become '?'; malformed UTF-8 bytes too.
std::string cp866_from_utf8(std::string_view utf8);
std::string utf8_from_cp866(std::string_view cp866);
// The Unicode character of one code page 866 byte (the font generator maps fonts through it).
char32_t unicode_from_cp866(unsigned char code);

}  // namespace korvelin
