// The key table the window and the page share: each key once by usage and once by web name,
// so that neither back end can lose a key to another row.
#include "platform/host/pc_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace korvelin {
namespace {

TEST(PcKeys, EachUsageAndEachWebNameNamesOneKey) {
  std::set<int> usages;
  std::set<std::string_view> names;
  for (const PcKey& k : kPcKeys) {
    EXPECT_TRUE(usages.insert(k.usage).second) << "usage " << k.usage << " twice";
    if (!k.web_code.empty()) {
      EXPECT_TRUE(names.insert(k.web_code).second) << k.web_code << " twice";
    }
    EXPECT_TRUE(k.make > 0 && k.make < 0x80) << k.web_code;
  }
}

TEST(PcKeys, TheKeysTheProgramsReadHaveTheirPcCodes) {
  const std::map<std::string_view, std::pair<int, bool>> want = {
      {"ControlLeft", {0x1D, false}}, {"ControlRight", {0x1D, true}}, {"KeyC", {0x2E, false}},
      {"KeyY", {0x15, false}},        {"KeyN", {0x31, false}},        {"Enter", {0x1C, false}},
      {"Escape", {0x01, false}},      {"ArrowLeft", {0x4B, true}},    {"ArrowRight", {0x4D, true}},
      {"F8", {0x42, false}},          {"F10", {0x44, false}},         {"Space", {0x39, false}},
  };
  for (const auto& [name, code] : want) {
    const PcKey* found = nullptr;
    for (const PcKey& k : kPcKeys) {
      if (k.web_code == name) found = &k;
    }
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->make, code.first) << name;
    EXPECT_EQ(found->e0, code.second) << name;
  }
}

}  // namespace
}  // namespace korvelin
