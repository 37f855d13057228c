// A fixture that runs foundation routines on a machine of their own: headless, virtual
// clock, graphics started, with a trace, screenshots and an optional key script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/found.h"
#include "platform/machine.h"
#include "tests/support/trace.h"

namespace found::test {

using korvelin::test::Call;

class OnMachine : public ::testing::Test {
 protected:
  // Starts the machine with the key script and graphics; the keyboard handler is installed
  // when hook is true.
  void start(const std::string& keys = "", bool hook = false);
  void TearDown() override;

  // The trace so far.
  std::vector<Call> trace() const;
  std::vector<std::string> calls() const;
  // A screen pixel now, or in the screenshot taken at ms.
  int px(int x, int y) const;
  int shot_px(long ms, int x, int y) const;
  // The screen now.
  std::vector<std::uint8_t> screen() const;

  std::unique_ptr<korvelin::Machine> m;
  std::string dir;
};

}  // namespace found::test
