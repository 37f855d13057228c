// Screenshots: paletted PNG files in the VGA colours, written whole or not at all.
#include "platform/host/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/palette.h"
#include "tests/support/run.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;

// Makes colours 0 to 15 that vary along both axes, so swapped or shifted pixels would show. At x =
// 4, y = 2 the sum is 1 + 14 + 8 = 23, which gives colour 7.
std::vector<std::uint8_t> pattern(int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) px[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>((x / 3 + y * 7 + x * y) % 16);
  return px;
}

// Opened as binary, so that no system changes line-end bytes and the offsets below hold.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names are not sorted, which is enough here: the callers expect one name or none.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(Png, RoundTripInThePaletteOfTheSixteenColours) {
  const std::string dir = test::temp_dir();
  const std::string path = dir + "/hexa-1-end-1500.png";
  const std::vector<std::uint8_t> px = pattern(640, 480);
  std::string error;
  ASSERT_TRUE(write_png(path, px, 640, 480, &error)) << error;
  std::vector<std::uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(read_png(path, &back, &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Reading gives one byte a pixel again, although the file packs two pixels into each byte.
  EXPECT_EQ(back, px);
  EXPECT_EQ(names_in(dir), (std::vector<std::string>{"hexa-1-end-1500.png"})) << "no temporary file left";

  // A paletted file (colour type 3) of 4 bits a pixel whose palette is the VGA palette.
  const std::string file = bytes_of(path);
  // The signature (8 bytes) and the whole IHDR chunk (25 bytes) make 33, so the fixed offsets
  // below lie inside the file.
  ASSERT_GT(file.size(), 33u);
  EXPECT_EQ(file.substr(12, 4), "IHDR");
  EXPECT_EQ(file[24], 4) << "bit depth";
  EXPECT_EQ(file[25], 3) << "colour type";
  const std::size_t plte = file.find("PLTE");
  ASSERT_NE(plte, std::string::npos);
  // Four bytes for the chunk's name and 48 for sixteen colours of three bytes each must be there
  // before the loop reads them.
  ASSERT_GE(file.size(), plte + 4 + 48);
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    // Read as unsigned char: where plain char is signed, a value such as 0xAA would turn negative
    // and spoil the colour put together from the three bytes.
    const auto* c = reinterpret_cast<const unsigned char*>(file.data() + plte + 4 + 3 * i);
    EXPECT_EQ(static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]), kVgaPalette[i]) << "colour " << i;
  }
}

TEST(Png, OverwritesAnOlderPicture) {
  const std::string path = test::temp_dir() + "/shot.png";
  std::string error;
  // The first picture is all colour 1 and the same size as the second, so only the pixels can tell
  // which of them was read back.
  ASSERT_TRUE(write_png(path, std::vector<std::uint8_t>(16 * 8, 1), 16, 8, &error)) << error;
  const std::vector<std::uint8_t> px = pattern(16, 8);
  ASSERT_TRUE(write_png(path, px, 16, 8, &error)) << error;
  std::vector<std::uint8_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(read_png(path, &back, &w, &h));
  EXPECT_EQ(back, px);
}

TEST(Png, FailuresLeaveNoFile) {
  const std::string dir = test::temp_dir();
  struct Case {
    std::string path;
    std::vector<std::uint8_t> pixels;
    int width, height;
    std::string why;
  };
  // In turn: a directory that does not exist, 12 pixels where 4 x 4 needs 16, colour 16 where the
  // last one is 15, and a picture of 0 x 0, refused even though its pixel count agrees with its
  // size.
  const Case cases[] = {
      {dir + "/missing/shot.png", pattern(4, 4), 4, 4, dir + "/missing/shot.png"},
      {dir + "/short.png", pattern(4, 3), 4, 4, "size"},
      {dir + "/colour.png", std::vector<std::uint8_t>(16, 16), 4, 4, "16 colours"},
      {dir + "/empty.png", {}, 0, 0, "size"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(write_png(c.path, c.pixels, c.width, c.height, &error)) << c.path;
    // Only a part of the message is fixed: the path when the file cannot be made, otherwise a word
    // for what is wrong with the picture.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // Checked once after all the cases, so a partial or temporary file left by any of them would be
  // found.
  EXPECT_TRUE(names_in(dir).empty());
}

TEST(Png, ReadingSomethingElseFails) {
  const std::string dir = test::temp_dir();
  // This file exists and can be opened but is no PNG, while the second path below does not exist
  // at all. Both must end in false.
  std::ofstream(dir + "/text.png") << "not a picture";
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_FALSE(read_png(dir + "/text.png", &px, &w, &h));
  EXPECT_FALSE(read_png(dir + "/missing.png", &px, &w, &h));
}

}  // namespace
}  // namespace korvelin
