// Fuzz target for the key script's parser: any text is either a script of well-formed
// events, in time order up to each seek and from it on, or one line naming the bad event and
// no events at all.
//
// Depends on: platform/host/keyscript.h; libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/host/keyscript.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the run the events are kept for and whether it is the top program.
  const int run = data[0] & 0x07;
  const bool top = (data[0] & 0x08) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const korvelin::KeyScript s = korvelin::parse_key_script(text, "hexa", run + 1, top);
  if (!s.error.empty()) {
    check(s.events.empty());
    check(s.error.find('\n') == std::string::npos);
    check(s.error.rfind("key script event \"", 0) == 0);
    return 0;
  }
  long previous = 0;
  for (const korvelin::ScriptEvent& e : s.events) {
    check(e.ms >= previous);
    previous = e.ms;
    // Each event is a shot, a click, a host control or keys (with some codes).
    check(int{e.shot} + int{e.click} + int{e.host.has_value()} + int{!e.codes.empty()} == 1);
    if (e.host && e.host->key == korvelin::HostKey::seek) previous = 0;  // a new timeline
  }
  return 0;
}
