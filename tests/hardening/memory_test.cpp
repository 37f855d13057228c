// Peak memory: a whole headless run of each program stays under 32 MB resident, as
// /usr/bin/time -v reports it (for the launcher, the largest of it and its children, which
// run one cycle). Skipped when /usr/bin/time is missing (tools/setup installs it) and in
// the sanitizer build, whose shadow memory says nothing about the programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run.h"

namespace harden {
namespace {

constexpr const char* kTime = "/usr/bin/time";
constexpr long kCeilingKb = 32 * 1024;

// "Maximum resident set size (kbytes): 8192" in time -v's report, or -1.
long max_resident_kb(const std::string& report) {
  const std::string key = "Maximum resident set size (kbytes): ";
  const auto at = report.find(key);
  return at == std::string::npos ? -1 : std::stol(report.substr(at + key.size()));
}

TEST(Memory, AWholeRunStaysUnder32MegabytesResident) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitizer build";
#endif
  if (!std::filesystem::exists(kTime)) GTEST_SKIP() << "/usr/bin/time is not installed (tools/setup installs it)";
  for (const std::string program : {"hexa", "pyra", "demo"}) {
    std::vector<std::string> args{"-v", korvelin::test::bin(program), "--headless", "--fast"};
    if (program == "demo") args.insert(args.end(), {"--cycles", "1"});
    const korvelin::test::RunResult r = korvelin::test::run(kTime, args);
    const long kb = max_resident_kb(r.err);
    std::printf("%s: peak resident %ld KB\n", program.c_str(), kb);
    EXPECT_EQ(r.status, 0) << program << "\n" << r.err;
    EXPECT_GT(kb, 0) << program << "\n" << r.err;
    EXPECT_LT(kb, kCeilingKb) << program;
  }
}

}  // namespace
}  // namespace harden
