// Child programs: the launcher's system() runs a sibling executable directly, no shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// Starts the program of that bare name from the directory of the running executable (never
// the current directory or PATH), with extra_env ("NAME=value") added to the environment,
// waits for it and returns its exit status. A name that is not a bare name, or a child that
// cannot be started or does not end normally, returns non-zero and writes one line to stderr.
int run_child(std::string_view name, const std::vector<std::string>& extra_env);

}  // namespace korvelin
