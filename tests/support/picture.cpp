// Screenshots read back for the program tests; see picture.h.
#include "tests/support/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/host/png.h"

namespace korvelin::test {

// The ok() test comes first because an unread picture has no pixels to index. Rows are stored one
// after the other: (639, 479) is element 479 * 640 + 639 = 307199, the last.
int Picture::at(int x, int y) const {
  if (!ok() || x < 0 || y < 0 || x >= 640 || y >= 480) return -1;
  return px[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
}

// Going through at() lets the rectangle reach past the screen: places out there give -1 and match
// no palette index. A rectangle with l > r or t > b counts 0.
int Picture::count(int c, int l, int t, int r, int b) const {
  int n = 0;
  for (int y = t; y <= b; ++y) {
    for (int x = l; x <= r; ++x) n += at(x, y) == c;
  }
  return n;
}

Picture read_shot(const std::string& path) {
  Picture p;
  int w = 0, h = 0;
  const bool read = read_png(path, &p.px, &w, &h);
  EXPECT_TRUE(read && w == 640 && h == 480) << "no screenshot " << path;
  // The sides are checked here as well as in ok(), which sees just the product: a 480 x 640
  // picture would have the right number of pixels too. EXPECT_TRUE does not stop the test, so the
  // caller still gets a picture it can use.
  if (!read || w != 640 || h != 480) p.px.clear();
  return p;
}

std::string file_named(const std::string& dir, const std::string& prefix) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) == 0) return n;
  }
  return "";
}

// An unread picture gives -1 everywhere, so against a whole one it differs in all 307200 pixels,
// but two unread ones show no difference. Check ok() before trusting a 0.
Diff diff(const Picture& a, const Picture& b, int l, int t, int r, int bottom) {
  Diff d;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (a.at(x, y) == b.at(x, y)) continue;
      const bool in = x >= l && x <= r && y >= t && y <= bottom;
      (in ? d.inside : d.outside) += 1;
    }
  }
  return d;
}

std::string shot_name(const std::string& prefix, long ms) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%06ld", ms);
  return prefix + digits + ".png";
}

long shot_ms(const std::string& dir, const std::string& prefix) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || e.path().extension() != ".png") continue;
    // The 4 is the length of ".png": "hexa-1-end-001500.png" has 21 characters, its prefix 11,
    // which leaves the 6 of "001500", so 1500. Names with anything but digits there are passed
    // over.
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) return std::stol(digits);
  }
  return -1;
}

std::vector<KeyFile> key_files(const std::string& dir, const std::string& program, const std::string& extension) {
  const std::string prefix = program + "-1-key-";
  std::vector<KeyFile> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // A file is written under a temporary name and then moved to its own: only that counts.
    if (name.rfind(prefix, 0) != 0 || e.path().extension() != extension || name.find(".tmp") != std::string::npos)
      continue;
    // stol stops at the first character that is no digit, so "hexa-1-key-1500-2.png" gives 1500 as
    // well.
    out.push_back({name, std::stol(name.substr(prefix.size()))});
  }
  std::sort(out.begin(), out.end(), [](const KeyFile& a, const KeyFile& b) { return a.name < b.name; });
  return out;
}

}  // namespace korvelin::test
