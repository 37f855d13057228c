// keytable: the README's key tables, made from the platform's key table, so that the README
// names the keys the window, the page and the programs take. Prints the tables; with
// --check FILE says whether FILE holds them as they are; with --write FILE puts them in.
// The tables stand in FILE between the two marker lines below.
//
// Depends on: platform/host/pc_keys.h (the bindings and their lines).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/host/pc_keys.h"

namespace {

constexpr std::string_view kBegin = "<!-- keytable: made by build/bin/keytable from platform/host/pc_keys.h -->\n";
constexpr std::string_view kEnd = "<!-- keytable end -->\n";

using korvelin::KeyList;

std::string table(KeyList list) {
  std::string t = "| keys | what they do |\n|---|---|\n";
  for (const korvelin::KeyLine& l : korvelin::key_lines(list)) t.append("| ").append(l.label).append(" | ").append(l.what).append(" |\n");
  return t;
}

std::string tables() {
  return table(KeyList::teacher) + "\nThe page's own keys besides:\n\n" + table(KeyList::page) +
         "\nA lesson's keys (the program's, as any key it reads):\n\n" + table(KeyList::lesson) +
         "\nAn exercise's keys:\n\n" + table(KeyList::exercise);
}

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `text` with its tables made anew; nullopt where it has not both markers in order.
std::optional<std::string> with_tables(const std::string& text) {
  const std::size_t begin = text.find(kBegin);
  const std::size_t end = begin == std::string::npos ? begin : text.find(kEnd, begin);
  if (end == std::string::npos) return std::nullopt;
  const std::size_t from = begin + kBegin.size();
  return text.substr(0, from) + tables() + text.substr(end);
}

int usage(std::FILE* to, int status) {
  std::fputs(
      "usage: keytable [--check FILE | --write FILE]\n"
      "Prints the README's key tables, made from the platform's key table. --check FILE ends\n"
      "with status 1 when FILE's tables (between its keytable marker lines) are not these;\n"
      "--write FILE puts these in their place.\n",
      to);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (argc == 1) {
    std::cout << tables();
    return 0;
  }
  if (mode == "--help" || mode == "-h") return usage(stdout, 0);
  if (argc != 3 || (mode != "--check" && mode != "--write")) return usage(stderr, 2);
  const std::string path = argv[2];
  const std::optional<std::string> text = read(path);
  if (!text) {
    std::cerr << "keytable: cannot read " << path << "\n";
    return 2;
  }
  const std::optional<std::string> made = with_tables(*text);
  if (!made) {
    std::cerr << "keytable: " << path << " has no keytable marker lines\n";
    return 2;
  }
  if (mode == "--check") {
    if (*made == *text) return 0;
    std::cerr << "keytable: the key tables in " << path << " are not current: run keytable --write " << path << "\n";
    return 1;
  }
  if (*made == *text) return 0;
  // Written beside it and renamed over it: a failed write leaves the file as it was.
  const std::string temp = path + ".keytable";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << *made;
    if (!out.flush()) {
      std::cerr << "keytable: cannot write " << temp << "\n";
      std::filesystem::remove(temp);
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::cerr << "keytable: cannot replace " << path << ": " << ec.message() << "\n";
    std::filesystem::remove(temp);
    return 2;
  }
  return 0;
}
