// Polling a condition; see poll.h.
#include "tests/support/poll.h"

#include <chrono>
#include <thread>

namespace korvelin::test {

bool soon(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

}  // namespace korvelin::test
