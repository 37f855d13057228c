// A screenshot read back for the program tests: palette indexes of the 640 x 480 screen,
// the pixel at a place, counts of a colour and the differences between two pictures.
//
// Depends on: platform/host/png.h, GoogleTest (a missing screenshot fails the test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::test {

struct Picture {
  std::vector<std::uint8_t> px;  // 640 x 480 palette indexes; empty when it was not read
  bool ok() const { return px.size() == 640u * 480u; }
  // The colour at (x, y); -1 off the screen or in a picture that was not read.
  int at(int x, int y) const;
  // How many pixels of colour c the rectangle (l, t)-(r, b) holds, corners included.
  int count(int c, int l, int t, int r, int b) const;
  bool operator==(const Picture&) const = default;
};

// Reads the screenshot at path; fails the test (and returns an empty picture) when it is
// missing or not a whole screen.
Picture read_shot(const std::string& path);

// The name of the file in dir that starts with prefix ("hexa-1-end-"), or "" when none does.
std::string file_named(const std::string& dir, const std::string& prefix);

// The name of a screenshot of machine time ms: prefix ("hexa-1-end-"), the time in six
// digits at least, ".png".
std::string shot_name(const std::string& prefix, long ms);

// The machine time in the name dir/<prefix><ms>.png (e.g. prefix "hexa-1-end-"), or -1
// when there is no such file.
long shot_ms(const std::string& dir, const std::string& prefix);

// A file a host key wrote (Ctrl+F5's PNG, Ctrl+Shift+F5's GIF): <program>-1-key-<ms>.<ext>,
// or -<ms>-N.<ext> when the name was taken.
struct KeyFile {
  std::string name;  // in its folder
  long ms = -1;      // the machine time in its name
};
// The finished key files of program's first run in dir with that extension (".png"), by name.
std::vector<KeyFile> key_files(const std::string& dir, const std::string& program, const std::string& extension);

// How many pixels two pictures differ in, inside and outside the rectangle (l, t)-(r, b).
struct Diff {
  int inside = 0, outside = 0;
};
Diff diff(const Picture& a, const Picture& b, int l, int t, int r, int bottom);

}  // namespace korvelin::test
