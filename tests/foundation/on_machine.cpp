// The on-machine fixture: a headless machine under the virtual clock for the foundation tests,
// with its trace and screenshots read back.
#include "tests/foundation/on_machine.h"

#include <fstream>
#include <map>

#include "foundation/keyboard.h"
#include "platform/host/png.h"
#include "tests/support/run.h"

namespace found::test {

void PrintTo(const Call& c, std::ostream* os) { *os << c.ms << " " << c.call; }

void OnMachine::start(const std::string& keys, bool hook) {
  dir = korvelin::test::temp_dir();
  korvelin::RunOptions opts;
  opts.video = korvelin::RunOptions::Video::headless;
  opts.clock = korvelin::RunOptions::Clock::virtual_time;
  opts.keys = keys;
  opts.trace = dir + "/trace";
  opts.shots = dir;
  m = &korvelin::start_machine("found", opts);
  registerbgifont(triplex_font);
  registerbgifont(sansserif_font);
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
  if (hook) {
    newint_prepare();
    oldvect = getvect(9);
    setvect(9, newint);
  }
}

void OnMachine::TearDown() {
  if (m) korvelin::stop_machine();
}

std::vector<Call> OnMachine::trace() const {
  std::vector<Call> out;
  std::ifstream in(dir + "/trace");
  for (std::string l; std::getline(in, l);) {
    const auto a = l.find(' ');
    const auto b = l.find(' ', a + 1);
    out.push_back({std::stol(l.substr(a + 1, b - a - 1)), l.substr(b + 1)});
  }
  return out;
}

std::vector<std::string> OnMachine::calls() const {
  std::vector<std::string> out;
  for (const Call& c : trace()) out.push_back(c.call);
  return out;
}

int OnMachine::px(int x, int y) const { return m->gfx.screen_pixel(x, y); }

int OnMachine::shot_px(long ms, int x, int y) const {
  static std::map<std::string, std::vector<std::uint8_t>> cache;
  const std::string path = dir + "/found-1-" + std::to_string(ms) + ".png";
  auto it = cache.find(path);
  if (it == cache.end()) {
    std::vector<std::uint8_t> p;
    int w = 0, h = 0;
    if (!korvelin::read_png(path, &p, &w, &h)) {
      ADD_FAILURE() << "no screenshot " << path;
      return -1;
    }
    it = cache.emplace(path, std::move(p)).first;
  }
  return it->second[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)];
}

std::vector<std::uint8_t> OnMachine::screen() const {
  auto p = m->gfx.pixels();
  return {p.begin(), p.end()};
}

}  // namespace found::test
