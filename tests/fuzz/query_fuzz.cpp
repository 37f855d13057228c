// Fuzz target for the page's address: the input is the query text. Whatever it is, the
// split either names a malformed escape in one line, or the options read from it are a start
// (with a stop time of -1 or more) or one line with status 2.
//
// Depends on: platform/host/options.h; libFuzzer.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/options.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const char* v : {"KORVELIN_CLOCK", "KORVELIN_KEYS", "KORVELIN_CYCLES", "KORVELIN_MODE", "KORVELIN_POINTS"})
    ::unsetenv(v);
  std::vector<korvelin::QueryParameter> params;
  std::string error;
  if (!korvelin::parse_query(input, &params, &error)) {
    check(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  const korvelin::OptionsOutcome o = korvelin::read_query_options("hexa", params);
  if (o.run) {
    check(o.status == 0 && o.message.empty() && o.opts.stop_ms >= -1 && o.opts.cycles >= 0);
  } else {
    check(o.status == 2 && o.message.rfind("hexa: ", 0) == 0);
    check(o.message.find('\n') == std::string::npos);
  }
  return 0;
}
