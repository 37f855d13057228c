// The page's one module: the three programs, each run started by the page script in a fresh
// instance (the launcher's children too), with the run options read from the page's address.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/options.h"
#include "platform/machine.h"
#include "platform/run_program.h"

// The programs as their entries hand them to the platform.
namespace demo { extern const korvelin::program_entry entry; }
namespace hexa { extern const korvelin::program_entry entry; }
namespace pyra { extern const korvelin::program_entry entry; }

// Tells the page which program this instance runs.
EM_JS(void, korvelin_page_started, (const char* name), { Module.page.started(UTF8ToString(name)); });

namespace {

const korvelin::program_entry* const kPrograms[] = {&demo::entry, &hexa::entry, &pyra::entry};

const korvelin::program_entry* find_program(std::string_view name) {
  for (const korvelin::program_entry* p : kPrograms) {
    if (p->name == name) return p;
  }
  return nullptr;
}

// The address's words may hold any byte: the line shows control characters escaped.
int fail(const std::string& line) {
  std::fprintf(stderr, "korvelin: %s\n", korvelin::one_line(line).c_str());
  return 2;
}

}  // namespace

extern "C" {

// Runs one program and returns its exit status. program: the child's name from a launcher's
// system(), or empty for the page's own program, chosen by the query's program=.
EMSCRIPTEN_KEEPALIVE int korvelin_run(const char* program, const char* query) {
  using namespace korvelin;
  std::vector<QueryParameter> params;
  std::string error;
  if (!parse_query(query, &params, &error)) return fail(error);
  // The page's own program comes from program=; a child's name from its launcher, which
  // hands on the page's query as it is.
  std::string name = *program ? program : "demo";
  int given = 0;
  for (auto p = params.begin(); p != params.end();) {
    if (p->name != "program") {
      ++p;
      continue;
    }
    if (++given > 1) return fail("program is given twice");
    if (!find_program(p->value)) return fail("program=" + p->value + ": must be demo, hexa or pyra");
    if (!*program) name = p->value;
    p = params.erase(p);
  }
  const program_entry* p = find_program(name);
  if (!p) {
    std::fprintf(stderr, "korvelin: cannot start %s: the page holds demo, hexa and pyra\n", name.c_str());
    return 127;
  }
  korvelin_page_started(p->name);
  if (p->start) p->start();
  return run_with_options(*p, read_query_options(p->name, params, p->judge));
}

// The running program's machine time in ms (the time it holds at after its stop), or -1
// between runs.
EMSCRIPTEN_KEEPALIVE double korvelin_machine_ms() {
  const korvelin::Machine* m = korvelin::running_machine();
  if (!m) return -1;
  return static_cast<double>(m->held() ? m->held_ms() : m->now_ms());
}

// Whether the running program holds at its stop time.
EMSCRIPTEN_KEEPALIVE int korvelin_held() {
  const korvelin::Machine* m = korvelin::running_machine();
  return m && m->held() ? 1 : 0;
}

}  // extern "C"
