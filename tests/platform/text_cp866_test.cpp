// Code page 866 conversion: every byte survives the way to UTF-8 and back, the letters sit
// where the code page has them (the arrows where the PC's font had them), and what has no
// code page 866 form becomes '?'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/cp866.h"

namespace korvelin {
namespace {

TEST(Cp866, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp866_from_utf8(utf8_from_cp866(all)), all);
}

TEST(Cp866, LettersAndSignsSitAtTheirCodes) {
  struct Case {
    const char* utf8;
    unsigned code;
    char32_t code_point;
  };
  const std::vector<Case> cases = {
      {"A", 0x41, U'A'},       {"~", 0x7E, U'~'},       {"А", 0x80, U'\u0410'},
      {"Я", 0x9F, U'\u042F'}, {"а", 0xA0, U'\u0430'}, {"п", 0xAF, U'\u043F'},
      {"░", 0xB0, U'\u2591'}, {"╬", 0xCE, U'\u256C'}, {"▀", 0xDF, U'\u2580'},
      {"р", 0xE0, U'\u0440'}, {"я", 0xEF, U'\u044F'}, {"Ё", 0xF0, U'\u0401'},
      {"ё", 0xF1, U'\u0451'}, {"°", 0xF8, U'\u00B0'}, {"№", 0xFC, U'\u2116'},
      {"\u00A0", 0xFF, U'\u00A0'},
      // The arrows the code page lacks, where the PC's font drew them.
      {"→", 0x1A, U'\u2192'}, {"←", 0x1B, U'\u2190'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::string byte(1, static_cast<char>(c.code));
    EXPECT_EQ(cp866_from_utf8(c.utf8), byte);
    EXPECT_EQ(utf8_from_cp866(byte), c.utf8);
    EXPECT_EQ(unicode_from_cp866(static_cast<unsigned char>(c.code)), c.code_point);
  }
  EXPECT_EQ(cp866_from_utf8("ВЫХОД ИЗ ПРОГРАММЫ ?"),
            "\x82\x9B\x95\x8E\x84 \x88\x87 \x8F\x90\x8E\x83\x90\x80\x8C\x8C\x9B ?");
}

TEST(Cp866, WhatHasNoFormBecomesAQuestionMark) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp866;
  };
  const std::vector<Case> cases = {
      {"euro sign", "x\u20ACy", "x?y"},
      {"Greek omega", "\u03A9", "?"},
      {"four-byte character", "\U0001F600!", "?!"},
      {"stray continuation byte", "a\x80" "b", "a?b"},
      {"invalid lead byte", "\xFF" "b", "?b"},
      {"sequence cut by ASCII", "\xD0" "A", "?A"},
      {"sequence cut by the end", "Ж\xD0", "\x86?"},
      {"overlong form", "\xC0\xAF", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cp866_from_utf8(c.utf8), c.cp866);
  }
}

}  // namespace
}  // namespace korvelin
