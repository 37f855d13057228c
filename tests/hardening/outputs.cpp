// What a run leaves behind, checked whole; see outputs.h.
#include "tests/hardening/outputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/png.h"
#include "tests/support/gif.h"

namespace harden {

namespace {

namespace fs = std::filesystem;

// Checks that a run's screenshots, recordings and trace are complete. Screenshots must decode at
// their screen's size, the recording folder must hold the expected runs' GIFs and nothing else,
// and trace lines must be well formed and belong to an expected run. The run name, such as
// "hexa-1", ties the three together. Failures are recorded without stopping, so one call can
// report several.
bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The length test comes first because the unsigned subtraction would wrap for a string shorter
// than the suffix.
bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// With the error code, a folder that cannot be opened gives an empty list instead of an exception.
// Sorting matters because directory order is unspecified and the list of recordings is compared
// element by element.
std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// "<program>#<run> <ms> <call>[ <args>]": the run as "<program>-<run>", or false when the
// line is not whole.
bool parse_line(const std::string& l, std::string* run) {
  // In "hexa#1 250 delay 20" the marks are at 4, 6 and 10, which gives the run "hexa-1" and the
  // call "delay".
  const auto hash = l.find('#'), blank = l.find(' '), second = l.find(' ', blank + 1);
  if (hash == std::string::npos || blank == std::string::npos || second == std::string::npos) return false;
  // An empty or reversed range fails before any iterator is formed, so a # that comes after the
  // first blank is rejected here too.
  const auto digits = [&](std::size_t from, std::size_t to) {
    return to > from && std::all_of(l.begin() + static_cast<long>(from), l.begin() + static_cast<long>(to),
                                    [](char c) { return c >= '0' && c <= '9'; });
  };
  const auto call = l.substr(second + 1, l.find(' ', second + 1) - second - 1);
  if (hash == 0 || !digits(hash + 1, blank) || !digits(blank + 1, second) || call.empty() ||
      !std::all_of(call.begin(), call.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return false;
  *run = l.substr(0, hash) + "-" + l.substr(hash + 1, blank - hash - 1);
  return true;
}

}  // namespace

std::map<std::string, long> expect_whole_outputs(const RunOutputs& o, const std::vector<std::string>& runs) {
  for (const std::string& name : files_in(o.shots)) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(ends_with(name, ".png")) << "left in the screenshot folder: " << name;
    // The text screen is 640x400, the graphics screen 640x480.
    const int height = name.find("-text-") != std::string::npos ? 400 : 480;
    EXPECT_TRUE(korvelin::read_png(o.shots + "/" + name, &px, &w, &h) && w == 640 && h == height)
        << "screenshot does not decode whole: " << name;
  }
  std::map<std::string, long> end;
  std::vector<std::string> gifs;
  for (const std::string& run : runs) {
    // The -1 stays when no end screenshot exists, and the caller gets it back in the map.
    end[run] = -1;
    for (const std::string& n : files_in(o.shots))
      if (starts_with(n, run + "-end-")) end[run] = std::stol(n.substr(run.size() + 5));
    EXPECT_GE(end[run], 0) << "no end screenshot of " << run;
    korvelin::test::Gif gif;
    EXPECT_TRUE(korvelin::test::read_gif(o.record + "/" + run + ".gif", &gif)) << "recording does not decode: " << run;
    EXPECT_EQ(gif.width, 640) << run;
    EXPECT_FALSE(gif.frames.empty()) << run;
    gifs.push_back(run + ".gif");
  }
  // The runs come in the caller's order, while files_in returns sorted names.
  std::sort(gifs.begin(), gifs.end());
  EXPECT_EQ(files_in(o.record), gifs) << "the recording folder holds other files";

  std::ifstream in(o.trace, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  EXPECT_FALSE(text.empty()) << "no trace";
  // The empty test guards back(), which needs at least one character.
  EXPECT_TRUE(text.empty() || text.back() == '\n') << "the trace's last line is cut: "
                                                   << text.substr(text.rfind('\n') + 1);
  std::map<std::string, bool> traced;
  // Entering the expected runs first lets count() below tell them from strangers.
  for (const std::string& run : runs) traced[run] = false;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) {
    std::string run;
    if (!parse_line(l, &run)) {
      ADD_FAILURE() << "not a whole trace line: " << l;
      continue;
    }
    EXPECT_TRUE(traced.count(run)) << "a trace line of an unexpected run: " << l;
    // This also enters an unexpected run, so it is reported at its first line and not again.
    traced[run] = true;
  }
  for (const std::string& run : runs) EXPECT_TRUE(traced[run]) << "no trace line of " << run;
  return end;
}

}  // namespace harden
