// Waiting in a test for what another process does (a window shows, a file is written):
// the condition looked at every 10 ms, for up to 10 s.
#pragma once

#include <functional>

namespace korvelin::test {

// Whether done() held within 10 s.
bool soon(const std::function<bool()>& done);

}  // namespace korvelin::test
