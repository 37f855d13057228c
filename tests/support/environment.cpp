/*
 * Records a variable's value in saved_ the first time set or unset touches it; the destructor then
 * walks that list backwards and puts each value back.
 */
#include "tests/support/environment.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>

namespace korvelin::test {

ScopedEnvironment::~ScopedEnvironment() {
  for (auto v = saved_.rbegin(); v != saved_.rend(); ++v) {
    if (v->second) ::setenv(v->first.c_str(), v->second->c_str(), 1);
    else ::unsetenv(v->first.c_str());
  }
}

void ScopedEnvironment::save(const std::string& name) {
  // A second change of the same name adds no entry, so the value restored is the one from before
  // the first change.
  if (std::any_of(saved_.begin(), saved_.end(), [&](const auto& v) { return v.first == name; })) return;
  const char* value = std::getenv(name.c_str());
  // nullopt means the variable did not exist, which differs from an empty value: the destructor
  // unsets it.
  saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
  save(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name) {
  save(name);
  ::unsetenv(name.c_str());
}

}  // namespace korvelin::test
