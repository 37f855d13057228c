// Reading back a run's screenshots. Depends on: platform/host/png.h.
#include "tests/package/outputs.h"

#include <filesystem>

#include "platform/host/png.h"

namespace korvelin::test {

// Finds a screenshot's time from its file name and loads its pixels, turning failure into -1 or an
// empty vector.
long shot_ms(const std::string& dir, const std::string& prefix) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || e.path().extension() != ".png") continue;
    // The 4 is ".png": "hexa-1-end-050898.png" with prefix "hexa-1-end-" leaves "050898", so
    // 50898. Prefix "hexa-1-" leaves "end-050898", which is skipped.
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) return std::stol(digits);
  }
  return -1;
}

std::vector<std::uint8_t> shot_pixels(const std::string& path) {
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  if (!read_png(path, &pixels, &w, &h)) pixels.clear();
  return pixels;
}

}  // namespace korvelin::test
