// The Ctrl flag rule of the keyboard handler: a few named rules and the full table.
#include <gtest/gtest.h>

#include "foundation/keyboard.h"

namespace found {
namespace {

constexpr std::uint8_t kCtrl = 0x1D, kC = 0x2E;

TEST(CtrlRule, NamedRules) {
  // C right after Ctrl opens the confirmation and keeps the flag.
  EXPECT_EQ(ctrl_rule(1, kC).confirm, true);
  EXPECT_EQ(ctrl_rule(1, kC).metka, 1);
  // C alone does nothing.
  EXPECT_EQ(ctrl_rule(0, kC).confirm, false);
  EXPECT_EQ(ctrl_rule(0, kC).metka, 0);
  // Every Ctrl make, auto-repeats included, sets the flag.
  EXPECT_EQ(ctrl_rule(1, kCtrl).metka, 1);
  // Releases and the extended-key prefix clear it: Ctrl released before C counts as C alone.
  EXPECT_EQ(ctrl_rule(1, 0x9D).metka, 0);
  EXPECT_EQ(ctrl_rule(1, 0xE0).metka, 0);
  EXPECT_EQ(ctrl_rule(1, 0xAE).metka, 0);
}

TEST(CtrlRule, FullTable) {
  for (int before = 0; before <= 1; ++before) {
    for (int code = 0; code <= 0xFF; ++code) {
      const ctrl_outcome r = ctrl_rule(before, static_cast<std::uint8_t>(code));
      const int metka_after = code == kCtrl ? 1 : code == kC ? before : 0;
      EXPECT_EQ(r.metka, metka_after) << before << " " << code;
      EXPECT_EQ(r.confirm, code == kC && before == 1) << before << " " << code;
    }
  }
}

}  // namespace
}  // namespace found
