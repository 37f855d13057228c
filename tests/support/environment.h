// Environment variables changed for a while: each variable a test sets or takes away gets
// its first value back when the scope ends, so that no test leaks its environment into the
// tests that run after it in the same process.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvelin::test {

// Every variable the run options are read from (platform/host/options.h), for tests that
// read them from a clean slate.
inline constexpr const char* kRunOptionVariables[] = {
    "KORVELIN_VIDEO",   "KORVELIN_CLOCK",    "KORVELIN_KEYS",       "KORVELIN_SHOTS",   "KORVELIN_TRACE",
    "KORVELIN_RECORD",  "KORVELIN_CYCLES",   "KORVELIN_SCALE",      "KORVELIN_RUN",     "KORVELIN_CHANNEL",
    "KORVELIN_FULLSCREEN", "KORVELIN_DISPLAY", "KORVELIN_MODE",     "KORVELIN_SPEED",   "KORVELIN_START",
    "KORVELIN_TASK",    "KORVELIN_SHOTS_AT", "KORVELIN_RECORD_TASKS", "KORVELIN_PACE", "KORVELIN_POINTS",
};

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

  void set(const std::string& name, const std::string& value);
  void unset(const std::string& name);

 private:
  void save(const std::string& name);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;  // first values
};

}  // namespace korvelin::test
