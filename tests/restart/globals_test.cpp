// The restart contract over the object files: every global of the programs and their
// libraries that is not read-only is on the list (globals.txt) as reset, given at start or
// constant, and each one listed as reset is named in a reset of its program or library. A
// new global that no reset covers fails here, before it can break a seek.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace korvelin::test {
namespace {

// The writable globals objdump lists for an object file or archive: data objects outside
// the read-only sections, without what the compiler adds for exceptions (DW.ref.*) and the
// address sanitizer for its checks (__odr_asan.*).
std::set<std::string> writable_globals(const std::string& file) {
  const RunResult r = run("/usr/bin/objdump", {"-tC", file});
  EXPECT_EQ(r.status, 0) << r.err;
  std::set<std::string> names;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find(" O ") > tab) continue;
    const std::string section = line.substr(line.rfind(' ', tab) + 1, tab - line.rfind(' ', tab) - 1);
    const bool writable = section.starts_with(".data") || section.starts_with(".bss") ||
                          section.starts_with(".tdata") || section.starts_with(".tbss");
    if (!writable || section.starts_with(".data.rel.ro")) continue;
    std::string name = line.substr(line.find(' ', tab) + 1);
    if (name.starts_with(".hidden ")) name.erase(0, 8);
    if (name.starts_with("DW.ref.") || name.starts_with("__odr_asan.")) continue;
    names.insert(name);
  }
  return names;
}

// The list: name to kind.
std::map<std::string, std::string> allow_list() {
  std::ifstream in(KORVELIN_RESTART_LIST);
  EXPECT_TRUE(in) << KORVELIN_RESTART_LIST;
  std::map<std::string, std::string> kinds;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    kinds[line.substr(space + 1)] = line.substr(0, space);
  }
  return kinds;
}

// The globals of the files that the list does not cover; a guard variable goes with its static.
std::vector<std::string> uncovered(const std::vector<std::string>& files, const std::map<std::string, std::string>& list) {
  std::vector<std::string> out;
  for (const std::string& f : files) {
    for (const std::string& name : writable_globals(f)) {
      const std::string guarded = name.starts_with("guard variable for ") ? name.substr(19) : name;
      if (!list.contains(guarded)) out.push_back(name);
    }
  }
  return out;
}

// The paths in a list the build wrote, one a line.
std::vector<std::string> paths_in(const char* list) {
  std::ifstream in(list);
  EXPECT_TRUE(in) << list;
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether text holds word, not as part of a longer name.
bool has_word(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !word_char(text[at - 1])) && (end == text.size() || !word_char(text[end]))) return true;
  }
  return false;
}

// The bodies of the functions `void reset*() {` in a folder's sources.
std::string reset_bodies(const std::filesystem::path& dir) {
  std::string bodies;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t head = text.find("void reset"); head != std::string::npos; head = text.find("void reset", head + 1)) {
      std::size_t at = head + 10;
      while (at < text.size() && word_char(text[at])) ++at;
      if (text.compare(at, 4, "() {") != 0) continue;
      at += 4;
      for (int depth = 1; at < text.size() && depth > 0; ++at) depth += text[at] == '{' ? 1 : text[at] == '}' ? -1 : 0;
      bodies += text.substr(head, at - head) + "\n";
    }
  }
  return bodies;
}

TEST(RestartGlobals, EveryWritableGlobalOfTheProgramsIsListed) {
  const std::vector<std::string> files = paths_in(KORVELIN_RESTART_OBJECTS);
  ASSERT_EQ(files.size(), 7u);
  EXPECT_EQ(uncovered(files, allow_list()), std::vector<std::string>{})
      << "a new global: name it in its program's or library's reset and list it in globals.txt";
}

TEST(RestartGlobals, TheCheckSeesPlainStaticAndDataGlobalsButNotConstants) {
  const std::vector<std::string> fixture = paths_in(KORVELIN_RESTART_FIXTURE);
  std::vector<std::string> got = uncovered(fixture, allow_list());
  std::ranges::sort(got);
  EXPECT_EQ(got, (std::vector<std::string>{"fixture::counted()::seen", "fixture::started_at", "fixture::uncovered_count",
                                           "guard variable for fixture::counted()::seen"}));
  // Listed, they are covered, the guard with its static.
  std::map<std::string, std::string> list = allow_list();
  for (const char* name : {"fixture::counted()::seen", "fixture::started_at", "fixture::uncovered_count"}) list[name] = "reset";
  EXPECT_EQ(uncovered(fixture, list), std::vector<std::string>{});
}

TEST(RestartGlobals, EveryGlobalListedAsResetIsNamedInAResetOfItsOwner) {
  const std::filesystem::path source = KORVELIN_SOURCE_DIR;
  std::map<std::string, std::string> bodies;
  for (const auto& [name, kind] : allow_list()) {
    ASSERT_TRUE(kind == "reset" || kind == "start" || kind == "constant") << kind << " " << name;
    if (kind != "reset") continue;
    const std::string owner = name.substr(0, name.find("::"));
    const std::string dir = owner == "found" ? "foundation" : owner;
    if (!bodies.contains(dir)) bodies[dir] = reset_bodies(source / dir);
    const std::string bare = name.substr(name.rfind("::") + 2);
    EXPECT_TRUE(has_word(bodies[dir], bare))
        << name << " is listed as reset, but no reset in " << dir << "/ names it";
  }
}

}  // namespace
}  // namespace korvelin::test
