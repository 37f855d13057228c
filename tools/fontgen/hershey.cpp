// Reading .jhf Hershey font files (see hershey.h for the format).
//
// Depends on: the standard library only.
#include "hershey.h"

#include <fstream>
#include <stdexcept>

namespace fontgen {
namespace {

// 'R' stands for 0, so 'M' is -5 and 'W' is 5.
int coordinate(char c) { return c - 'R'; }

}  // namespace

std::vector<Glyph> read_jhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Glyph> glyphs;
  std::string line;
  std::string record;      // the record being gathered, wrapped lines joined
  std::size_t wanted = 0;  // its full length once the header is known
  // Records are numbered from 1; glyphs holds the finished ones, so the one being read is size() +
  // 1.
  auto fail = [&](const std::string& why) {
    throw std::runtime_error(path + ": record " + std::to_string(glyphs.size() + 1) + ": " + why);
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (record.empty() && line.empty()) continue;
    record += line;
    // A wanted of 0 marks a record whose header has not been read yet.
    if (wanted == 0) {
      if (record.size() < 8) fail("short header");
      const int count = std::stoi(record.substr(5, 3));
      if (count < 1) fail("no bounds");
      // The count includes the pair of bounds: a count of 8 gives 8 + 16 = 24 characters, which
      // are the header, the bounds and 7 pairs.
      wanted = 8 + 2 * static_cast<std::size_t>(count);
    }
    // Shorter than its count says, so the record goes on in the next line.
    if (record.size() < wanted) continue;
    if (record.size() > wanted) fail("longer than its vertex count");
    Glyph g;
    g.left = coordinate(record[8]);
    g.right = coordinate(record[9]);
    std::vector<Point> stroke;
    for (std::size_t i = 10; i < wanted; i += 2) {
      if (record[i] == ' ' && record[i + 1] == 'R') {
        if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
        // The vector may have been moved from, so it is cleared before the next stroke uses it.
        stroke.clear();
      } else {
        stroke.push_back({coordinate(record[i]), coordinate(record[i + 1])});
      }
    }
    if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
    glyphs.push_back(std::move(g));
    record.clear();
    wanted = 0;
  }
  if (!record.empty()) fail("cut off at the end of the file");
  return glyphs;
}

}  // namespace fontgen
