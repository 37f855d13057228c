// The on-machine fixture: a headless machine under the virtual clock for the foundation tests,
// with its trace and screenshots read back.
#include "tests/foundation/on_machine.h"

#include <map>

#include "foundation/keyboard.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"

namespace found::test {

// Makes the directory before the options, since the trace and the screenshots both go there and
// trace() and shot_px() read them back from it.
void OnMachine::start(const std::string& keys, bool hook) {
  dir = korvelin::test::temp_dir();
  korvelin::RunOptions opts;
  opts.video = korvelin::RunOptions::Video::headless;
  opts.clock = korvelin::RunOptions::Clock::virtual_time;
  opts.keys = keys;
  opts.trace = dir + "/trace";
  opts.shots = dir;
  m = korvelin::start_machine("found", opts);
  registerbgifont(triplex_font);
  registerbgifont(sansserif_font);
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
  if (hook) {
    newint_prepare();
    // The previous handler is saved before newint replaces it, because newint puts oldvect back
    // while its confirmation is open.
    oldvect = getvect(9);
    setvect(9, newint);
  }
}

void OnMachine::TearDown() {
  // A test that never called start has no machine to stop.
  if (m) korvelin::stop_machine(std::move(m));
}

std::vector<Call> OnMachine::trace() const { return korvelin::test::read_calls(dir + "/trace"); }

std::vector<std::string> OnMachine::calls() const { return korvelin::test::calls(trace()); }

int OnMachine::px(int x, int y) const { return m->gfx.screen_pixel(x, y); }

int OnMachine::shot_px(long ms, int x, int y) const {
  // Tests read thousands of pixels from one screenshot, so each file is decoded once. The key is
  // the full path with the test's directory, not the time alone.
  static std::map<std::string, korvelin::test::Picture> cache;
  const std::string path = dir + "/" + korvelin::test::shot_name("found-1-", ms);
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, korvelin::test::read_shot(path)).first;
  return it->second.at(x, y);
}

std::vector<std::uint8_t> OnMachine::screen() const {
  // A copy, so later drawing leaves it unchanged. Pixel (x, y) is at y * 640 + x.
  auto p = m->gfx.pixels();
  return {p.begin(), p.end()};
}

}  // namespace found::test
