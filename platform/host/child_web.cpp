// Child programs in the page: the launcher's system() starts the child in a fresh instance of
// the page's module (so that it begins from its globals' first values) and waits for it. The
// child draws into the page's canvas itself: the window channel's watch has nothing to do.
//
// Depends on: emscripten (ASYNCIFY for the wait), web/page.js (runChild).
#include <emscripten.h>

#include <cstdio>

#include "platform/host/child.h"

// extra_env: "NAME=value" lines. Resolves with the child's exit status.
EM_ASYNC_JS(int, korvelin_page_run_child, (const char* name, const char* extra_env), {
  return await Module.page.runChild(UTF8ToString(name), UTF8ToString(extra_env));
});

namespace korvelin {

int run_child(std::string_view name, const std::vector<std::string>& extra_env, ChildWatch*) {
  std::string env;
  for (const std::string& e : extra_env) env.append(e).append("\n");
  std::fflush(nullptr);  // what the launcher wrote comes before what the child writes
  return korvelin_page_run_child(std::string(name).c_str(), env.c_str());
}

}  // namespace korvelin
