// Environment variables changed for a while: each variable a test sets or takes away gets
// its first value back when the scope ends, so that no test leaks its environment into the
// tests that run after it in the same process.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvelin::test {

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
